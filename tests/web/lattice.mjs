// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// Where the long stories of the page's tests put their 100 vertices: a
// 10 × 10 lattice over the drawing area, 65 pixels apart across and 45 down
// from (40, 30), vertex 1 at the top left, 11 below it. A plain module of
// its own, for any test runner or browser driver to import.
export const latticeVertices = 100;

// The press that places vertex `number` (from 1), as [x, y].
export function latticePoint(number) {
    const index = number - 1;
    return [40 + (index % 10) * 65, 30 + Math.floor(index / 10) * 45];
}

// The scenario lines that place all 100, in order.
export function latticeClicks() {
    return Array.from({ length: latticeVertices }, (_, index) => `click ${latticePoint(index + 1).join(' ')}`);
}
