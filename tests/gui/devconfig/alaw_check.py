"""Judges the custom voice encoder's codes against Python's G.711 A-law.

Argument: a file of 65536 codes, one byte for each 16-bit sample from -32768
to 32767. For samples >= 0 the code must be the standard one; for every
sample the decoded code must lie within one quantisation step of it.
"""
import sys
import warnings

warnings.simplefilter("ignore", DeprecationWarning)
import audioop  # noqa: E402


def step(code):
    segment = ((code ^ 0x55) >> 4) & 0x7
    return 16 if segment <= 1 else 1 << (segment + 3)


def main(path):
    codes = open(path, "rb").read()
    if len(codes) != 65536:
        print("wrong size", len(codes))
        return 1
    for index, code in enumerate(codes):
        x = index - 32768
        if x >= 0:
            expected = audioop.lin2alaw(x.to_bytes(2, "little", signed=True), 2)[0]
            if code != expected:
                print("x", x, "code", code, "standard", expected)
                return 1
        decoded = int.from_bytes(audioop.alaw2lin(bytes([code]), 2), "little", signed=True)
        if abs(decoded - x) > step(code):
            print("x", x, "decodes to", decoded)
            return 1
    print("ok")
    return 0


sys.exit(main(sys.argv[1]))
