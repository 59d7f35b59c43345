#!/usr/bin/env python3
"""Checks that every link and every source path the project's README files name exists.

Looked at: every page under docs/ and every README.md of the tree (node_modules and build
folders left out). A markdown link must name a file or folder relative to its page (or an
anchor, or a web address). A path in back-quotes is checked when it starts with one of the
tree's top-level folders (it is then relative to the tree), or when it names a source file
(.cpp, .h, .cmake, .sh, .py, .md): that file must be in the README's own folder, below it, or
anywhere in the tree. A path may leave out its file's extension (`bench/media/bench_live_view`
names the program built from bench_live_view.cpp). Paths with a placeholder (<...>, *, ...)
are patterns, not paths, and are skipped.
Prints each missing path with its file and line and exits 1 when there is one.
"""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.').resolve()

def tracked_files():
    try:
        out = subprocess.run(['git', '-C', str(root), 'ls-files', '--cached', '--others', '--exclude-standard'], capture_output=True, text=True, check=True).stdout
        return [pathlib.Path(line) for line in out.splitlines()]
    except (OSError, subprocess.CalledProcessError):
        return [p.relative_to(root) for p in root.rglob('*') if p.is_file()]

files = tracked_files()
skipped_parts = {'node_modules', 'build', '.git'}
docs = [root / f for f in files
        if (f.name == 'README.md' or (f.parts[0] == 'docs' and f.suffix == '.md'))
        and not skipped_parts.intersection(f.parts)]
top_folders = {f.parts[0] for f in files if len(f.parts) > 1}
names = {f.name for f in files}
source_suffixes = ('.cpp', '.h', '.cmake', '.sh', '.py', '.md')

link = re.compile(r'\[[^\]]*\]\(([^)\s]+)\)')
quoted = re.compile(r'`([^`\n]+)`')

def exists(path: pathlib.Path) -> bool:
    if path.exists():
        return True
    return any(path.parent.glob(path.name + '.*')) if path.parent.exists() else False

def is_pattern(text: str) -> bool:
    return any(c in text for c in '<>*?{}$%') or '...' in text or '…' in text

def check_link(doc, target):
    if re.match(r'^[a-z]+:', target) or target.startswith('#'):
        return True
    return exists((doc.parent / target.split('#')[0]).resolve())

def check_quoted(doc, text):
    word = text.split()[0] if text.split() else ''
    word = word.rstrip('.,;:')
    if not word or is_pattern(word) or word.startswith(('-', '/', '~', '.')) or '=' in word:
        return True
    first = word.split('/')[0]
    if '/' in word and first in top_folders:
        return exists(root / word.rstrip('/'))
    if '/' not in word and word.endswith(source_suffixes):
        if exists(doc.parent / word):
            return True
        return word in names
    return True

missing = []
for doc in sorted(docs):
    for number, line in enumerate(doc.read_text(encoding='utf-8').splitlines(), 1):
        for target in link.findall(line):
            if not check_link(doc, target):
                missing.append((doc, number, target))
        for text in quoted.findall(line):
            if not check_quoted(doc, text):
                missing.append((doc, number, text))

for doc, number, text in missing:
    print(f'{doc.relative_to(root)}:{number}: names {text!r}, which is not in the tree')
print(f'{len(docs)} documents checked, {len(missing)} missing paths')
sys.exit(1 if missing else 0)
