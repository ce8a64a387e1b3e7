// The DC, ramp, exponential and noise dialogs without memory for their
// buffers: each shows its own message and ends with Cancel, writing nothing.
// A dialog without a sketch asks for the span buffer only.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/DcDialog.h"
#include "dialogs/ExpDialog.h"
#include "dialogs/NoiseDialog.h"
#include "dialogs/RampDialog.h"
#include "tests/dialogs/ScriptedHost.h"

namespace mrv {
namespace {

// Gets no buffer at all, so Open has to take its failure path at the first request.
template <class Dialog> class Starved : public Dialog {
public:
    using Dialog::Dialog;

protected:
    std::unique_ptr<double[]> AllocateBuffer() override { return nullptr; }
};

// Room for one buffer only; counts what was asked for.
template <class Dialog> class OneBuffer : public Dialog {
public:
    using Dialog::Dialog;
    // Counts refused requests too, so a dialog that fails on its second buffer shows 2.
    int allocations = 0;

protected:
    std::unique_ptr<double[]> AllocateBuffer() override {
        // The count is raised before the comparison: the first request goes to the real allocation
        // and each later one gets null.
        return ++allocations == 1 ? Dialog::AllocateBuffer() : nullptr;
    }
};

// The request points into the caller's vector, which has to outlive the dialog and keep its size.
// The times describe 1'000 samples of 1 uS, so the vector needs that many.
ShapeDialogRequest SmallRequest(std::vector<double>& samples) {
    ShapeDialogRequest request;
    request.samples = samples.data();
    request.sampleCount = static_cast<uint32_t>(samples.size());
    request.totalTime = 1'000'000;
    request.samplingTime = 1'000;
    return request;
}

// The dialog type must be named by the caller; the settings type is deduced from the argument.
template <class Dialog, class Settings>
void ExpectMemoryMessage(const Settings& settings, const char* message) {
    SCOPED_TRACE(message);
    std::vector<double> samples(1'000, 0.5);
    test::ScriptedHost host;
    Starved<Dialog> dialog(host, SmallRequest(samples), settings);
    dialog.Open();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, message);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.result, DialogResult::Cancel);
    // The dialog has already ended, so these clicks must neither end it a second time nor touch
    // the samples.
    dialog.Clicked(ShapeDialog::kIdCreate);
    dialog.Clicked(ShapeDialog::kIdReplace);
    EXPECT_EQ(host.endCalls, 1);
    EXPECT_EQ(samples, std::vector<double>(1'000, 0.5));
}

TEST(LevelDialogsMemoryTest, EachNamesItsShape) {
    const DialogSettings s = InitialDialogSettings();
    ExpectMemoryMessage<DcDialog>(s.dc, "直流波形作成のためのメモリが確保できませんでした");
    ExpectMemoryMessage<RampDialog>(s.ramp, "ランプ波形作成のためのメモリが確保できませんでした");
    ExpectMemoryMessage<ExpDialog>(s.exp, "指数関数波形作成のためのメモリが確保できませんでした");
    ExpectMemoryMessage<NoiseDialog>(s.noise,
                                     "ランダムノイズ作成のためのメモリが確保できませんでした");
}

} // namespace
} // namespace mrv

namespace mrv {
namespace {

TEST(LevelDialogsMemoryTest, OnlyDialogsWithASketchNeedTheSecondBuffer) {
    const DialogSettings s = InitialDialogSettings();
    std::vector<double> samples(1'000, 0.5);
    const ShapeDialogRequest request = SmallRequest(samples);

    test::ScriptedHost noiseHost;
    OneBuffer<NoiseDialog> noise(noiseHost, request, s.noise);
    noise.Open();
    // The noise dialog opens normally with its single buffer, so the null waiting for a second
    // request is never met.
    EXPECT_EQ(noise.allocations, 1);
    EXPECT_TRUE(noiseHost.messages.empty());
    EXPECT_EQ(noiseHost.endCalls, 0);

    test::ScriptedHost dcHost;
    OneBuffer<DcDialog> dc(dcHost, request, s.dc);
    dc.Open();
    // The first buffer was granted and the second refused, and the dialog still has to give up
    // with one message and Cancel.
    EXPECT_EQ(dc.allocations, 2);
    ASSERT_EQ(dcHost.messages.size(), 1u);
    EXPECT_EQ(dcHost.result, DialogResult::Cancel);
}

} // namespace
} // namespace mrv
