// The run's one random generator.
#pragma once

// Reseeds the generator; the same seed gives the same sequence.
void SeedRnd(int seed);

// Integer between a and b, both ends included, whichever is larger.
int Rand(int a, int b);

// Real from the smaller bound (included) to the larger (excluded).
double Rnd(double a, double b);
