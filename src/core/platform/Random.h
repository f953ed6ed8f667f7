#pragma once
// The one seeded random source of the program; tests seed it.

#include <cstdint>
#include <random>

class RandomSource
{
public:
    void randomize();
    void seed(uint32_t seed) { engine.seed(seed); }
    // An integer from 0 up to, not including, range; 0 when range <= 0.
    int random(int range);
    // An integer from low up to, not including, high; the bounds change
    // places when high is below low.
    int randomRange(int low, int high);

private:
    std::mt19937 engine{5489u};
};

RandomSource &rng();
