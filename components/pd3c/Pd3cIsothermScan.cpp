#include "pd3c/Pd3cIsothermScan.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "diagram/Areas.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

namespace pd3c {

// Runs one job at a time over a range of indices, on the calling thread and on helper threads
// that wait between jobs. Each index is done exactly once, by whichever thread takes its chunk
// first; Run returns when all are done.
class TWorkTeam {
  public:
    explicit TWorkTeam(unsigned helpers) {
        helpers_.reserve(helpers);
        for (unsigned i = 0; i < helpers; ++i) {
            helpers_.emplace_back([this] { HelperLoop(); });
        }
    }

    ~TWorkTeam() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        start_.notify_all();
        for (std::thread& helper : helpers_) {
            helper.join();
        }
    }

    TWorkTeam(const TWorkTeam&) = delete;
    TWorkTeam& operator=(const TWorkTeam&) = delete;

    unsigned Helpers() const { return static_cast<unsigned>(helpers_.size()); }

    void Run(int count, int chunk, const std::function<void(int, int)>& work) {
        {
            const std::lock_guard lock(mutex_);
            work_ = &work;
            count_ = count;
            chunk_ = chunk;
            next_.store(0, std::memory_order_relaxed);
            busy_ = static_cast<int>(helpers_.size());
            ++generation_;
        }
        start_.notify_all();
        TakeChunks(work, count, chunk);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        work_ = nullptr;
    }

  private:
    void TakeChunks(const std::function<void(int, int)>& work, int count, int chunk) {
        for (;;) {
            const int begin = next_.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count) {
                return;
            }
            work(begin, std::min(count, begin + chunk));
        }
    }

    void HelperLoop() {
        std::uint64_t seen = 0;
        for (;;) {
            const std::function<void(int, int)>* work = nullptr;
            int count = 0;
            int chunk = 0;
            {
                std::unique_lock lock(mutex_);
                start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
                if (stopping_) {
                    return;
                }
                seen = generation_;
                work = work_;
                count = count_;
                chunk = chunk_;
            }
            TakeChunks(*work, count, chunk);
            {
                const std::lock_guard lock(mutex_);
                --busy_;
            }
            done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable start_;
    std::condition_variable done_;
    bool stopping_ = false;
    std::uint64_t generation_ = 0;
    const std::function<void(int, int)>* work_ = nullptr;
    int count_ = 0;
    int chunk_ = 1;
    int busy_ = 0;
    std::atomic<int> next_{0};
    std::vector<std::thread> helpers_;
};

namespace {

// Points handed to a thread at a time: small enough to even out rows whose points cost very
// different times, large enough that taking one costs nothing next to evaluating it.
constexpr int PointsPerChunk = 8;
// The polynomial surface costs little per point; sharing a row out would cost more than it
// saves. The altitude method is shared once a row has this many points.
constexpr int MinPointsToShare = 2 * PointsPerChunk;

}  // namespace

unsigned DefaultScanHelpers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores, 1u, 8u) - 1;
}

TIsothermScan::TIsothermScan(const platform::TBitmap& drawing, const platform::TBitmap& screen,
                             const TTriangleMapping& mapping, float methodStep, unsigned helpers)
    : drawing_(drawing),
      screen_(screen),
      mapping_(mapping),
      lattice_(methodStep),
      helpers_(helpers) {
    samples_.reserve(static_cast<std::size_t>(std::max(lattice_.Rows(), 0)));
}

TIsothermScan::~TIsothermScan() = default;

TGridSample TIsothermScan::Evaluate(double a, double b, const TRowSettings& settings,
                                    const TAreaTemperatures& temperatures) const {
    TGridSample sample;
    platform::TPoint pixel = mapping_.FullPixel(a, b);
    if (pixel.Y < 0 || pixel.Y >= drawing_.Height() || pixel.X < 0) {
        return sample;
    }
    // A boundary line is black; the point belongs to what lies just right of it. The walk ends
    // at the picture's edge, where the point has nothing to read.
    const std::uint32_t* row = drawing_.ScanLine(pixel.Y);
    while (pixel.X < drawing_.Width() && row[pixel.X] == platform::clBlack) {
        ++pixel.X;
    }
    if (pixel.X >= drawing_.Width()) {
        return sample;
    }
    const pd::TAreaRecognition area = pd::RecognizeArea(
        screen_, pixel.X, pixel.Y, static_cast<platform::TColor>(row[pixel.X]), settings.Key);
    sample.Recognised = true;
    sample.Division = area.Division;
    if (area.Area < 0) {
        return sample;
    }
    sample.Area = static_cast<std::int8_t>(area.Area);
    const std::optional<double> celsius =
        temperatures.Temperature(settings.Method, area.Area, a, b);
    // A temperature that is not a number lies on no isotherm.
    if (!celsius || !std::isfinite(*celsius)) {
        return sample;
    }
    sample.T = DisplayTemperature(*celsius, settings.Units);
    sample.Degrees = DisplayDegrees(platform::RoundEven(*celsius), settings.Units);
    sample.HasTemperature = true;
    return sample;
}

std::span<const TGridSample> TIsothermScan::EvaluateRow(int i, const TRowSettings& settings,
                                                        const TAreaTemperatures& temperatures) {
    const int count = std::max(i - 1, 0);
    samples_.assign(static_cast<std::size_t>(count), TGridSample{});
    const double b = RowB(i);
    const std::function<void(int, int)> work = [&](int begin, int end) {
        for (int index = begin; index < end; ++index) {
            samples_[static_cast<std::size_t>(index)] =
                Evaluate(PointA(i, index + 1), b, settings, temperatures);
        }
    };
    const bool share = settings.Method == tcAltitude && count >= MinPointsToShare;
    if (share && !team_ && helpers_ > 0) {
        team_ = std::make_unique<TWorkTeam>(helpers_);
    }
    if (share && team_) {
        team_->Run(count, PointsPerChunk, work);
    } else {
        work(0, count);
    }
    return samples_;
}

}  // namespace pd3c
