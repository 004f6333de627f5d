// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

// Qt's fill of 32-bit images (its AVX2 qt_memfill32, behind QImage::fill,
// every solid fillRect, a widget's background and the outlines of glyphs
// too large for its glyph cache) returns with the upper halves of the 256-bit
// vector registers still in use: it ends without clearing them. Until
// something does, the core's SSE code (the fine line rule, whose
// int-to-double conversions write part of a register, above all) runs about
// three times as slowly on processors that merge those halves into such
// results. bench_upperhalves shows it in one run: the halves in use, as the
// processor records it, after each of those, and the lines after them
// against after a clear; it is the same with every symbol bound at start-up
// (LD_BIND_NOW=1), so the dynamic linker's lazy binding is not the cause. The
// toolkit's side therefore clears them wherever Qt's painting hands over to
// the core: before the drawing area's drawing is brought up to date, and at
// the end of each text the painter draws between the core's lines.

// Clears them, on a processor that has them; one instruction.
void ClearVectorUpperHalves();

// Whether they are in use now, on a processor that tells; false where it
// does not.
bool VectorUpperHalvesInUse();
