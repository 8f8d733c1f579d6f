// The program's single random generator, seeded once at start-up. Everything
// that draws (the tick rule, the picture choice, the voices) takes it as a port.
#pragma once

#include <cstdint>
#include <random>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0 .. n - 1; n must be at least 1.
    virtual int Below(int n) = 0;
    // A uniform real number in [0, 1).
    virtual double Real() = 0;
};

class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(uint32_t seed)
        : engine_(seed)
    {
    }
    void Seed(uint32_t seed) { engine_.seed(seed); }
    int Below(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    double Real() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_;
};
