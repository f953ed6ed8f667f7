/*
 * Wraps one Mersenne Twister engine in helpers that return bounded integers; rng() hands out a
 * single function-static instance, made on first use.
 */
#include "platform/Random.h"

#include <chrono>

void RandomSource::randomize()
{
    engine.seed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int RandomSource::random(int range)
{
    if (range <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(engine);
}

int RandomSource::randomRange(int low, int high)
{
    if (high < low)
        std::swap(low, high);
    return low + random(high - low);
}

RandomSource &rng()
{
    static RandomSource source;
    return source;
}
