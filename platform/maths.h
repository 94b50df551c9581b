// Trigonometry in degrees and the square root.
#pragma once

double Sin(double deg);
double Cos(double deg);
// Angle of (x, y) in degrees, -180 to 180.
double ATan2(double y, double x);
// Square root.
double Sqr(double x);
// x raised to the power y.
double Pow(double x, double y);
