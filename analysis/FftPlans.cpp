/*
 * Keeps FFTW plans in a process-wide map and runs them on the callers' buffers. Both Execute
 * functions get their plan from PlanFor, which holds the lock only while it looks up or makes the
 * plan, so the transforms themselves can run side by side. FftBuffer supplies the aligned storage
 * for planning as well as for the callers.
 */
#include "analysis/FftPlans.h"

#include <fftw3.h>

#include <map>
#include <mutex>
#include <tuple>

namespace mrv {

template <typename T> FftBuffer<T>::FftBuffer(size_t count) {
    Reserve(count);
}

// A count of 0 still allocates one element, so data() is not null for an empty buffer. If the
// allocation fails, data() is null and size() is 0. New storage is uninitialised.
template <typename T> void FftBuffer<T>::Reserve(size_t count) {
    if (count <= size_ && data_) {
        return;
    }
    data_.reset(static_cast<T*>(fftw_malloc(sizeof(T) * (count == 0 ? 1 : count))));
    size_ = data_ ? count : 0;
}

template <typename T> void FftBuffer<T>::Free::operator()(T* p) const {
    fftw_free(p);
}

// The member functions are defined in this source file, so each element type in use must be
// instantiated here or it will not link.
template class FftBuffer<std::complex<double>>;
template class FftBuffer<double>;

namespace {

// Kind 0: real forward; -1/+1: complex forward/backward. Key also tells
// in place from out of place, which FFTW plans differently.
using PlanKey = std::tuple<int, size_t, bool>;

std::mutex& PlannerLock() {
    static std::mutex lock;
    return lock;
}

std::map<PlanKey, fftw_plan>& Plans() {
    static std::map<PlanKey, fftw_plan> plans;
    return plans;
}

// FFTW_ESTIMATE: measuring a plan would overwrite the caller's data and
// costs far more than one transform of these sizes.
fftw_plan PlanFor(int kind, size_t n, bool inPlace) {
    // Held through lookup, planning and insertion: neither the planner nor the map may be used by
    // two threads at once.
    std::lock_guard<std::mutex> hold(PlannerLock());
    auto& plans = Plans();
    const PlanKey key{kind, n, inPlace};
    if (auto it = plans.find(key); it != plans.end()) {
        return it->second;
    }
    // These arrays serve only the planning; they show FFTW the alignment and whether input and
    // output coincide, and are freed on return.
    const size_t outCount = kind == 0 ? n / 2 + 1 : n;
    ComplexBuffer out(outCount);
    fftw_plan plan = nullptr;
    if (kind == 0) {
        RealBuffer in(n);
        plan = fftw_plan_dft_r2c_1d(static_cast<int>(n), in.data(),
                                    reinterpret_cast<fftw_complex*>(out.data()), FFTW_ESTIMATE);
    } else {
        ComplexBuffer in(n);
        auto* from = reinterpret_cast<fftw_complex*>(in.data());
        auto* to = inPlace ? from : reinterpret_cast<fftw_complex*>(out.data());
        // kind is passed on as FFTW's sign, where -1 is forward and +1 backward.
        plan = fftw_plan_dft_1d(static_cast<int>(n), from, to, kind, FFTW_ESTIMATE);
    }
    plans.emplace(key, plan);
    return plan;
}

} // namespace

void ExecuteRealForward(size_t n, double* in, std::complex<double>* out) {
    fftw_execute_dft_r2c(PlanFor(0, n, false), in, reinterpret_cast<fftw_complex*>(out));
}

void ExecuteComplex(size_t n, int sign, std::complex<double>* in, std::complex<double>* out) {
    // A plan made in place must run in place, and the reverse, so the pointers are compared to
    // pick the right one.
    fftw_execute_dft(PlanFor(sign, n, in == out), reinterpret_cast<fftw_complex*>(in),
                     reinterpret_cast<fftw_complex*>(out));
}

} // namespace mrv
