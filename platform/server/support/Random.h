// The luck of the game. A seed gives the same sequence on every platform, which the standard distributions do not.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace server {

class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    int between(int low, int high) { return low + static_cast<int>(next() % (high - low + 1)); }
    bool percent(int chance) { return between(1, 100) <= chance; }

    template <class T>
    const T& pick(const std::vector<T>& choices) {
        return choices.at(choices.empty() ? 0 : next() % choices.size());
    }

    template <class T>
    const T& pickByWeight(const std::vector<T>& choices) {
        int total = 0;
        for (const T& choice : choices) total += choice.weight;
        int ticket = total > 0 ? between(1, total) : 0;
        for (std::size_t i = 0;; ++i) {
            ticket -= choices.at(i).weight;
            if (ticket <= 0) return choices[i];
        }
    }

    template <class T>
    void shuffle(std::vector<T>& list) {
        for (std::size_t left = list.size(); left > 1; --left) std::swap(list[left - 1], list[next() % left]);
    }

private:
    // SplitMix64: neighbouring seeds give unrelated sequences.
    std::uint64_t next() {
        std::uint64_t bits = state += 0x9e3779b97f4a7c15;
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
        return bits ^ (bits >> 31);
    }

    std::uint64_t state;
};

}  // namespace server
