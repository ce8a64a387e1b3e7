// The device selection's logic: remembered and attached devices merged,
// the 256-entry limit, selection, name editing and how it ends.
#include "device/OutputSelectDialog.h"

#include <gtest/gtest.h>

#include "tests/device/SimFixture.h"

namespace mrv {
namespace {

using End = OutputSelectDialog::End;

// A lister answering `serials`, or failing; counts its calls.
struct FakeLister {
    std::vector<std::string> serials;
    bool ok = true;
    int calls = 0;
    // The lambda holds a pointer to this FakeLister, so the lister has to outlive the dialog that
    // calls it. It fills out even when ok is false, which lets the failed-listing case prove that
    // the dialog drops the returned serials instead of showing them.
    AttachedDeviceLister Get() {
        return [this](std::vector<std::string>& out) {
            ++calls;
            out = serials;
            return ok;
        };
    }
};

// Serials run from S0 to S(count - 1), so no two entries match and S7 sits at index 7, which the
// limit test relies on. No entry starts out flagged as attached.
std::vector<DeviceEntry> Numbered(size_t count) {
    std::vector<DeviceEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        entries.push_back({"S" + std::to_string(i), "", 0});
    }
    return entries;
}

TEST(OutputSelectDialogTest, OpeningMergesRememberedAndAttachedDevices) {
    struct Case {
        const char* what;
        std::vector<DeviceEntry> remembered;
        std::vector<std::string> attached;
        bool listingOk;
        std::vector<DeviceEntry> expected;
    };
    const std::vector<Case> cases = {
        {"nothing remembered, two attached",
         {},
         {"MV1", "MV2"},
         true,
         {{"MV1", "", 1}, {"MV2", "", 1}}},
        {"a remembered unit that is attached is shown once, with its name",
         {{"MV1", "bench", 0}, {"MV9", "shelf", 0}},
         {"MV9", "MV3"},
         true,
         {{"MV1", "bench", 0}, {"MV9", "shelf", 1}, {"MV3", "", 1}}},
        {"serial numbers compare case-sensitively",
         {{"mv1", "low", 0}},
         {"MV1"},
         true,
         {{"mv1", "low", 0}, {"MV1", "", 1}}},
        {"a stale attached flag is cleared, a failed listing adds nothing",
         {{"MV1", "a", 1}},
         {"MV2"},
         false,
         {{"MV1", "a", 0}}},
        {"no units attached", {{"MV1", "a", 0}}, {}, true, {{"MV1", "a", 0}}},
    };
    for (const Case& c : cases) {
        FakeLister lister{c.attached, c.listingOk};
        OutputSelectDialog dialog(c.remembered, lister.Get());
        dialog.Open();
        // The order is part of the check: remembered devices keep their places and new units
        // follow in the lister's order. With MV1 and MV9 remembered and MV9 and MV3 attached, MV9
        // is flagged in place and only MV3 is appended.
        EXPECT_EQ(dialog.Entries(), c.expected) << c.what;
        EXPECT_EQ(lister.calls, 1) << c.what;
        EXPECT_EQ(dialog.SelectedIndex(), -1) << c.what;
        EXPECT_FALSE(dialog.OkEnabled()) << c.what;
        EXPECT_FALSE(dialog.NameEnabled()) << c.what;
        EXPECT_EQ(dialog.NameText(), "") << c.what;
    }
}

TEST(OutputSelectDialogTest, TheListNeverGrowsPast256Entries) {
    FakeLister full{{"NEW"}};
    OutputSelectDialog fullDialog(Numbered(256), full.Get());
    fullDialog.Open();
    EXPECT_EQ(full.calls, 0) << "a full list is shown without enumerating";
    EXPECT_EQ(fullDialog.Entries().size(), 256u);

    // One place left: the first new unit takes it; known units are still
    // flagged after the list filled up.
    FakeLister nearlyFull{{"NEW1", "NEW2", "S7"}};
    // 255 entries plus NEW1 make 256, so NEW2 is dropped. S7 comes after NEW2 in the listing, so
    // the merge has to go on past a unit that finds no room.
    OutputSelectDialog dialog(Numbered(255), nearlyFull.Get());
    dialog.Open();
    ASSERT_EQ(dialog.Entries().size(), 256u);
    EXPECT_EQ(dialog.Entries()[255], (DeviceEntry{"NEW1", "", 1}));
    EXPECT_EQ(dialog.Entries()[7].attached, 1);
}

TEST(OutputSelectDialogTest, SelectionDrivesTheNameFieldAndOk) {
    FakeLister lister{{"MV2"}};
    OutputSelectDialog dialog({{"MV1", "bench", 0}}, lister.Get());
    dialog.Open();
    EXPECT_EQ(dialog.Clicked(OutputSelectDialog::kIdOk), End::None) << "OK needs a selection";

    dialog.SelectItem(0);
    EXPECT_TRUE(dialog.OkEnabled());
    EXPECT_TRUE(dialog.NameEnabled());
    EXPECT_EQ(dialog.NameText(), "bench");

    dialog.SelectItem(1);
    EXPECT_EQ(dialog.NameText(), "");
    // The name goes straight into the selected entry without waiting for OK, and the other entry
    // must stay as it was.
    dialog.NameChanged("右側");
    EXPECT_EQ(dialog.Entries()[1].description, "右側");
    EXPECT_EQ(dialog.Entries()[0].description, "bench");

    // A click on empty space below the entries, or an index that is no
    // entry, clears the selection.
    for (int32_t index : {-1, 2, 1000}) {
        // Selecting entry 0 first gives each pass a live selection, so the -1 afterwards is the
        // work of the index under test. With two entries, 2 is the first index past the end.
        dialog.SelectItem(0);
        dialog.SelectItem(index);
        EXPECT_EQ(dialog.SelectedIndex(), -1) << index;
        EXPECT_FALSE(dialog.OkEnabled()) << index;
        EXPECT_FALSE(dialog.NameEnabled()) << index;
        EXPECT_EQ(dialog.NameText(), "") << index;
    }
    // Text reaching the field without a selection names nothing.
    dialog.NameChanged("stray");
    EXPECT_EQ(dialog.Entries()[0].description, "bench");
    EXPECT_EQ(dialog.Entries()[1].description, "右側");

    // Names may be emptied again.
    dialog.SelectItem(0);
    dialog.NameChanged("");
    EXPECT_EQ(dialog.Entries()[0].description, "");
}

// One dialog answers several buttons in turn. OK must leave the selection readable, since the
// index tells the caller which device was chosen, and a click on the list itself ends nothing.
TEST(OutputSelectDialogTest, OkEndsWithTheSelectionAndNoDeviceCancels) {
    FakeLister lister{{"MV1", "MV2"}};
    OutputSelectDialog dialog({}, lister.Get());
    dialog.Open();
    dialog.SelectItem(1);
    EXPECT_EQ(dialog.Clicked(OutputSelectDialog::kIdOk), End::Ok);
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    EXPECT_EQ(dialog.Clicked(OutputSelectDialog::kIdNoDevice), End::Cancel);
    EXPECT_EQ(dialog.Clicked(OutputSelectDialog::kIdList), End::None);
}

using ListAttachedDevicesTest = test::SimFixture;

TEST_F(ListAttachedDevicesTest, ListsTheAttachedUnitsInOrder) {
    // OTHER is configured too, but its description differs and the listing leaves it out; the rest
    // keep the order of the configuration. The stale entry checks that the vector is replaced, not
    // appended to.
    Start(Unit("MV720002") + Unit("MV720001") + Unit("OTHER", "description = Other\n"));
    std::vector<std::string> serials{"stale"};
    ASSERT_TRUE(ListAttachedDevices(serials));
    EXPECT_EQ(serials, (std::vector<std::string>{"MV720002", "MV720001"}));

    // The real lister behind the dialog.
    OutputSelectDialog dialog({{"MV720001", "left", 0}});
    dialog.Open();
    // The merged order differs from the listing: the remembered MV720001 stays first, and
    // MV720002, listed before it, is appended.
    EXPECT_EQ(dialog.Entries(),
              (std::vector<DeviceEntry>{{"MV720001", "left", 1}, {"MV720002", "", 1}}));
}

TEST_F(ListAttachedDevicesTest, FailsWithoutTheLibraryAndWhenListingFails) {
    std::vector<std::string> serials;
    EXPECT_FALSE(ListAttachedDevices(serials)) << "library not loaded";

    // A unit is configured, so the false result comes from the listing status and not from an
    // empty list. The dialog still opens with what it remembers, unflagged.
    Start("list_status = 4\n" + Unit("MV720001"));
    EXPECT_FALSE(ListAttachedDevices(serials));
    OutputSelectDialog dialog({{"MV720001", "left", 0}});
    dialog.Open();
    EXPECT_EQ(dialog.Entries(), (std::vector<DeviceEntry>{{"MV720001", "left", 0}}));
}

} // namespace
} // namespace mrv
