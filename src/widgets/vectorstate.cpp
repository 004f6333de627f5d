// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/vectorstate.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx")]] void ZeroUpperHalves()
{
    _mm256_zeroupper();
}

// XGETBV with ECX = 1 gives the state components in use; bit 2 is the
// upper halves of the 256-bit registers.
[[gnu::target("xsave")]] bool UpperHalvesInUse()
{
    return (_xgetbv(1) & 0x44) != 0;
}

bool TellsStateInUse()
{
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx) && (eax & 0x4) != 0;
}
#endif

} // namespace

void ClearVectorUpperHalves()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx"))
        ZeroUpperHalves();
#endif
}

bool VectorUpperHalvesInUse()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool tells = TellsStateInUse();
    return tells && UpperHalvesInUse();
#else
    return false;
#endif
}
