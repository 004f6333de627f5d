#!/usr/bin/env bash

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# bench/lessonstory.sh RUNS: a lesson as scenario lines for tools/replay: the
# complete 100-vertex graph on a 10 x 10 lattice, then RUNS times "Алгоритм"
# and twelve "Вывод" presses.
set -euo pipefail
awk -v runs="$1" 'BEGIN {
    for (v = 0; v < 100; ++v)
        printf "click %d %d\n", 40 + (v % 10) * 65, 30 + int(v / 10) * 45
    for (a = 1; a <= 100; ++a) {
        printf "text Edit2 %d\n", a
        for (b = a + 1; b <= 100; ++b)
            printf "text Edit3 %d\ntext Edit1 %d\npress Button1\n", b, 1 + (a * 37 + b * 91) % 997
    }
    for (run = 0; run < runs; ++run) {
        print "press Button2"
        for (press = 0; press < 12; ++press)
            print "press Button3"
    }
}'
