/*
 * Decodes and premultiplies pictures, either on the caller's thread with decodeNow() or on a small
 * pool with decode(). A task goes into a queue under the pool's mutex, one of the threads takes it
 * out and runs it, and the result reaches the caller through the future.
 */
#include "engine/render/Decoders.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace qm::Decoders {
namespace {

constexpr unsigned kMostThreads = 4;

using Task = std::packaged_task<DecodedPicture()>;

class Pool {
public:
    // Half the processor's threads, from 1 to 4: 6 give 3, 16 give 4, and 0, which means unknown,
    // gives 1.
    Pool() : threadsWanted_(std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMostThreads)) {}

    void add(Task task) {
        {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            // Threads are started one per task until there are enough, so a program that decodes
            // little starts few.
            if (threads_ < threadsWanted_) {
                ++threads_;
                std::thread([this] { work(); }).detach();
            }
        }
        waiting_.notify_one();
    }

private:
    [[noreturn]] void work() {
        for (;;) {
            std::unique_lock lock(mutex_);
            waiting_.wait(lock, [this] { return !tasks_.empty(); });
            Task task = std::move(tasks_.front());
            tasks_.pop_front();
            // The lock is let go before the decoding, or the threads would work one after another.
            // Tasks are begun in order but may finish in any.
            lock.unlock();
            task();
        }
    }

    const unsigned threadsWanted_;
    std::mutex mutex_;
    std::condition_variable waiting_;
    std::deque<Task> tasks_;
    unsigned threads_ = 0;
};

Pool& pool() {
    static auto* threads = new Pool;  // Never destroyed, as its threads never end.
    return *threads;
}

}  // namespace

std::future<DecodedPicture> decode(std::string bytes) {
    // The task owns the bytes, so the view that decodeNow() takes of them stays valid on the other
    // thread.
    Task task([bytes = std::move(bytes)] { return decodeNow(bytes); });
    auto decoded = task.get_future();
    pool().add(std::move(task));
    return decoded;
}

DecodedPicture decodeNow(std::string_view bytes) {
    DecodedPicture picture;
    picture.image = Image::decode(bytes, &picture.complaint);
    if (picture.image) picture.opaque = premultiply(*picture.image);
    return picture;
}

// Expects four bytes to a pixel, with alpha last. It must run once only, since a second pass would
// darken translucent pixels again.
bool premultiply(Image& image) {
    bool opaque = true;
    for (std::uint8_t *pixel = image.pixels.data(), *end = pixel + image.pixels.size(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        opaque = false;
        // Adding 127 rounds to the nearest: 100 at alpha 130 gives 13127 / 255 = 51, where plain
        // division would give 50.
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * alpha + 127) / 255;
    }
    return opaque;
}

}  // namespace qm::Decoders
