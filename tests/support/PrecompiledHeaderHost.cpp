// The object library that builds a precompiled header the test programs
// share needs one source of its own; the header is its only product.
