/*
 * Wraps one random engine, shared through Rng, that gives uniform integers.
 */
#include "platform/Random.h"

#include <chrono>

void RandomSource::Randomize()
{
    engine.seed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int RandomSource::Random(int range)
{
    if (range <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(engine);
}

int RandomSource::RandomRange(int low, int high)
{
    if (high < low)
        std::swap(low, high);
    // Reversed bounds are swapped, and high is excluded: RandomRange(2, 5) gives 2 to 4.
    return low + Random(high - low);
}

RandomSource &Rng()
{
    static RandomSource source;
    return source;
}
