#include "base/system/Random.h"

#include <mutex>
#include <random>

namespace kel::base::system {
namespace {

// Steps of the unit interval; an integer draw over [0, kSteps] keeps both
// ends of the range reachable.
constexpr std::uint64_t kSteps = std::uint64_t{1} << 30;

struct Generator {
    std::mutex mutex;
    std::mt19937_64 engine;

    Generator() {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device()};
        engine.seed(seq);
    }
};

Generator& generator() {
    static Generator instance;
    return instance;
}

}  // namespace

double randomInRange(double a, double b) {
    if (!(a < b))
        return b;
    std::uint64_t n;
    {
        Generator& g = generator();
        std::lock_guard<std::mutex> lock(g.mutex);
        n = std::uniform_int_distribution<std::uint64_t>(0, kSteps)(g.engine);
    }
    const double r = a + (b - a) * (static_cast<double>(n) / static_cast<double>(kSteps));
    // Guard against rounding past the upper end.
    return r > b ? b : r;
}

void seedRandom(std::uint64_t seed) {
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.engine.seed(seed);
}

}  // namespace kel::base::system
