// vector_versions.h -- the CRT look's float work: exact on every instruction set, with wide-vector versions
#pragma once

// The bytes must not depend on the instruction set: no fused multiply-add may replace a product and a sum, in
// any of the builds below, whatever the compiler's default.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

// Where the loader can choose among versions of a function, the filter is built for AVX-512 and AVX2 as well as
// for plain x86-64, which still runs anywhere; the row loops are folded into it so that each version is whole.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define VECTOR_VERSIONS [[gnu::flatten, gnu::target_clones("arch=x86-64-v4", "avx2", "default")]]
#else
#define VECTOR_VERSIONS [[gnu::flatten]]
#endif
