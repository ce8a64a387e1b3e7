// The device choice at start-up with several instances allowed: the
// remembered devices read and renumbered from the settings file, the
// selection run against the simulated units, and the list written back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/MemoryProfile.h"
#include "app/ProfileDeviceSelector.h"
#include "app/RegisteredDevices.h"
#include "device/OutputSelectDialog.h"
#include "tests/app/FrameTestSupport.h"

namespace mrv::test {
namespace {

using End = OutputSelectDialog::End;

// Writes both keys even when a value is empty, so a test can store a device without a serial
// number or without a name.
void Remember(MemoryProfile& profile, size_t n, const std::string& serial,
              const std::string& name) {
    profile.WriteString(DeviceSectionName(n), kSerialNoKey, serial);
    profile.WriteString(DeviceSectionName(n), kDescriptionKey, name);
}

// The sections "MORAV-72.Device<n>" as (n, serial, name), in number order.
std::vector<std::tuple<int, std::string, std::string>> Stored(const MemoryProfile& profile) {
    std::vector<std::tuple<int, std::string, std::string>> stored;
    // The scan goes past 256, the last number that is read as a device, so a section beyond the
    // range can be seen to survive.
    for (int n = 1; n <= 300; ++n) {
        const std::string section = DeviceSectionName(static_cast<size_t>(n));
        if (profile.Sections().count(section) != 0) {
            // The fallback "?" tells a missing key from one stored with an empty value.
            stored.emplace_back(n, profile.ReadString(section, kSerialNoKey, "?"),
                                profile.ReadString(section, kDescriptionKey, "?"));
        }
    }
    return stored;
}

// Sections 1, 5 and 256 have serial numbers and move to 1, 2 and 3. Sections 2 and 4 have none and
// disappear, and 257 keeps its place. Reading therefore also writes to the profile.
TEST(RegisteredDevicesTest, ReadingRenumbersTheSectionsWithoutGaps) {
    MemoryProfile profile;
    Remember(profile, 1, "MV1", "left");
    Remember(profile, 2, "", "no serial"); // dropped
    profile.WriteString(DeviceSectionName(4), kDescriptionKey, "name only");
    Remember(profile, 5, "MV5", "");
    Remember(profile, 256, "MV256", "last");
    Remember(profile, 257, "MV257", "beyond the range"); // never read
    profile.WriteString("MORAV-72", "MaxNumber", "2");

    const std::vector<DeviceEntry> entries = ReadRegisteredDevices(profile);
    // The last field is 0 because reading the profile does not look for attached units; the
    // selection sets it to 1 for those it finds.
    EXPECT_EQ(entries,
              (std::vector<DeviceEntry>{{"MV1", "left", 0}, {"MV5", "", 0}, {"MV256", "last", 0}}));
    using Row = std::tuple<int, std::string, std::string>;
    EXPECT_EQ(Stored(profile), (std::vector<Row>{{1, "MV1", "left"},
                                                 {2, "MV5", ""},
                                                 {3, "MV256", "last"},
                                                 {257, "MV257", "beyond the range"}}));
    // Renumbering must leave keys outside the device sections alone.
    EXPECT_EQ(profile.ReadString("MORAV-72", "MaxNumber", ""), "2");
}

// Runs the real selection model over the simulated units and plays the
// user's moves from a script.
struct ScriptedSelectRunner : OutputSelectRunner {
    std::function<End(OutputSelectDialog&)> script;
    std::vector<DeviceEntry> shown; // what the list showed after opening
    int runs = 0;

    // The shown list is copied before the script runs, so names typed later do not appear in it.
    // The entries go back to the caller however the dialog ends, which lets a name typed before
    // "no device" be stored; only End::Ok returns true.
    bool Run(std::vector<DeviceEntry>& entries, int32_t& selected) override {
        ++runs;
        OutputSelectDialog dialog(entries);
        dialog.Open();
        shown = dialog.Entries();
        const End end = script ? script(dialog) : End::Cancel;
        entries = dialog.TakeEntries();
        selected = dialog.SelectedIndex();
        return end == End::Ok;
    }
};

class DeviceChoiceTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        const std::string config = PathOf("sim.conf");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any device search can read it.
        std::ofstream(config) << "[device]\nserial = MV720001\n[device]\nserial = MV720002\n";
        setenv("MORAV72_SIM_CONFIG", config.c_str(), 1);
        frame_->SetDeviceSelector(&selector_);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so the setting is removed lest later tests
        // see these two units.
        unsetenv("MORAV72_SIM_CONFIG");
        FrameFixture::TearDown();
    }

    MemoryProfile profile_;
    ScriptedSelectRunner runner_;
    // Members are initialised in the order of their declaration, so this one has to stay below the
    // profile and the runner its constructor takes.
    ProfileDeviceSelector selector_{profile_, runner_};
};

// Remembered devices come first in number order and newly found units follow, so sections 3 and 7
// become rows 0 and 1 and MV720001 becomes row 2.
TEST_F(DeviceChoiceTest, ANameTypedBeforeOkIsStoredAndLabelsTheTitle) {
    Remember(profile_, 3, "MV720002", "right");
    Remember(profile_, 7, "GONE", "old bench");
    runner_.script = [](OutputSelectDialog& d) {
        d.SelectItem(2); // MV720001, found attached
        d.NameChanged("左の装置");
        return d.Clicked(OutputSelectDialog::kIdOk);
    };
    frame_->ChooseDevice(2);

    // GONE stays in the list with 0 because no such unit is simulated. MV720001 still has an empty
    // name here, since the list was copied before the script typed one.
    EXPECT_EQ(runner_.shown,
              (std::vector<DeviceEntry>{
                  {"MV720002", "right", 1}, {"GONE", "old bench", 0}, {"MV720001", "", 1}}));
    EXPECT_EQ(frame_->DeviceSerialNo(), "MV720001");
    EXPECT_EQ(frame_->DeviceDescription(), "左の装置");
    EXPECT_EQ(frame_->DeviceLabel(), "[左の装置] ");
    EXPECT_EQ(ui_.title, "[左の装置] ");
    EXPECT_TRUE(frame_->IsCommandEnabled(cmd::kWaveformOutput));
    using Row = std::tuple<int, std::string, std::string>;
    // The stored numbers follow the rows, so 3 and 7 become 1 and 2 and the new unit gets 3.
    EXPECT_EQ(Stored(profile_), (std::vector<Row>{{1, "MV720002", "right"},
                                                  {2, "GONE", "old bench"},
                                                  {3, "MV720001", "左の装置"}}));
    // The label stays in front when a document title is added behind it.
    MakeWaveform();
    EXPECT_EQ(ui_.title, "[左の装置] 無題");
}

TEST_F(DeviceChoiceTest, AnUnnamedDeviceIsLabelledByItsSerialNumber) {
    runner_.script = [](OutputSelectDialog& d) {
        d.SelectItem(1);
        return d.Clicked(OutputSelectDialog::kIdOk);
    };
    frame_->ChooseDevice(255);
    // With nothing remembered, the list holds just the simulated units, in the order of the
    // configuration file.
    EXPECT_EQ(runner_.shown, (std::vector<DeviceEntry>{{"MV720001", "", 1}, {"MV720002", "", 1}}));
    EXPECT_EQ(frame_->DeviceSerialNo(), "MV720002");
    EXPECT_EQ(frame_->DeviceLabel(), "[MV720002] ");
    EXPECT_TRUE(frame_->OutputEnabled());
}

TEST_F(DeviceChoiceTest, NoDeviceStillStoresTheNamesAndNewUnits) {
    Remember(profile_, 1, "MV720002", "right");
    runner_.script = [](OutputSelectDialog& d) {
        d.SelectItem(0);
        d.NameChanged("右");
        d.SelectItem(-1); // a click on empty space
        // OK without a selected row gives End::None, so the dialog stays open and the script must
        // end it another way.
        EXPECT_EQ(d.Clicked(OutputSelectDialog::kIdOk), End::None);
        return d.Clicked(OutputSelectDialog::kIdNoDevice);
    };
    frame_->ChooseDevice(2);
    EXPECT_EQ(runner_.runs, 1);
    EXPECT_EQ(frame_->DeviceLabel(), "[MORAV-72指定なし] ");
    EXPECT_EQ(frame_->DeviceSerialNo(), "");
    EXPECT_FALSE(frame_->IsCommandEnabled(cmd::kWaveformOutput));
    using Row = std::tuple<int, std::string, std::string>;
    // Declining a device rejects only the selection: the edited name and the newly found unit are
    // still written.
    EXPECT_EQ(Stored(profile_), (std::vector<Row>{{1, "MV720002", "右"}, {2, "MV720001", ""}}));

    // The next start shows them as remembered.
    runner_.script = nullptr;
    frame_->ChooseDevice(2);
    EXPECT_EQ(runner_.shown,
              (std::vector<DeviceEntry>{{"MV720002", "右", 1}, {"MV720001", "", 1}}));
}

TEST_F(DeviceChoiceTest, OkWithoutAValidEntryChoosesNothing) {
    struct BadRunner : OutputSelectRunner {
        bool Run(std::vector<DeviceEntry>& entries, int32_t& selected) override {
            // The index is one past the last row, and true claims that OK was pressed, so the code
            // that receives the result has to check the range itself.
            selected = static_cast<int32_t>(entries.size());
            return true;
        }
    } bad;
    ProfileDeviceSelector selector(profile_, bad);
    frame_->SetDeviceSelector(&selector);
    frame_->ChooseDevice(2);
    EXPECT_EQ(frame_->DeviceLabel(), "[MORAV-72指定なし] ");
    EXPECT_FALSE(frame_->OutputEnabled());
}

} // namespace
} // namespace mrv::test
