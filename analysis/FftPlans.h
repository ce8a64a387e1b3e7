#pragma once
// FFTW plans, made once per kind and size and shared by every caller.
//
// FFTW's planner is not thread-safe, its execution is: the cache makes every
// plan under one lock, and a plan is then run from any thread on that
// thread's own buffers through FFTW's new-array calls. Buffers must come from
// FftBuffer so that their alignment matches the one the plans were made for.
// Plans live until the process ends; there is one per size ever used.
#include <complex>
#include <cstddef>
#include <memory>

namespace mrv {

// Storage from fftw_malloc (SIMD alignment), released with fftw_free.
template <typename T> class FftBuffer {
public:
    FftBuffer() = default;
    explicit FftBuffer(size_t count);
    T* data() const { return data_.get(); }
    size_t size() const { return size_; }
    // Keeps the storage when it is already large enough; contents are not kept.
    void Reserve(size_t count);
    T& operator[](size_t i) const { return data_[i]; }

private:
    struct Free {
        void operator()(T* p) const;
    };
    std::unique_ptr<T[], Free> data_;
    size_t size_ = 0;
};

using ComplexBuffer = FftBuffer<std::complex<double>>;
using RealBuffer = FftBuffer<double>;

// Real to half-complex: in[n] -> out[n / 2 + 1]. n >= 1.
void ExecuteRealForward(size_t n, double* in, std::complex<double>* out);
// Complex, in place or not; sign -1 forward, +1 backward, unnormalised.
void ExecuteComplex(size_t n, int sign, std::complex<double>* in, std::complex<double>* out);

} // namespace mrv
