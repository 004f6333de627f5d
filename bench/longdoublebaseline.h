// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// The weight's reading and the total's sum done with the machine's long
// double, as the program did before its extended numbers were its own: on
// amd64 the same results, as the baseline of the conversion benchmark.

// The same form as StrToFloat, read by strtold_l in the C locale and rounded
// to a double; throws AppError as StrToFloat and RoundToDouble do.
double LongDoubleWeight(const std::string& text);

// total + weight in long double, rounded to a double; throws AppError on
// overflow.
double LongDoubleSum(double total, double weight);
