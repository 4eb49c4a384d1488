// The e2e tests' real input helpers, built into this test executable too.
#include "e2e/real_input.cpp"
