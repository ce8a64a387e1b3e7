// The recent files and the last folder in the settings file, and the frame's
// use of them: what is read or written goes first, a file that is gone leaves
// the list when it is chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/LastFolder.h"
#include "app/MemoryProfile.h"
#include "app/RecentFiles.h"
#include "file/FileMessages.h"
#include "tests/app/FrameTestSupport.h"

namespace mrv::test {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFiles, KeepsTheLastFourNewestFirstWithoutRepeats) {
    MemoryProfile profile;
    RecentFiles recent(profile);
    EXPECT_EQ(recent.List(), Paths{});
    for (const char* path : {"/w/a.mrv", "/w/b.mrv", "/w/c.mrv", "/w/d.mrv"})
        recent.Add(path);
    EXPECT_EQ(recent.List(), (Paths{"/w/d.mrv", "/w/c.mrv", "/w/b.mrv", "/w/a.mrv"}));

    recent.Add("/w/b.mrv"); // used again: first, once
    EXPECT_EQ(recent.List(), (Paths{"/w/b.mrv", "/w/d.mrv", "/w/c.mrv", "/w/a.mrv"}));
    recent.Add("/w/e.mrq"); // a fifth: the oldest goes
    EXPECT_EQ(recent.List(), (Paths{"/w/e.mrq", "/w/b.mrv", "/w/d.mrv", "/w/c.mrv"}));

    recent.Remove("/w/d.mrv");
    recent.Remove("/w/never.mrv");
    EXPECT_EQ(recent.List(), (Paths{"/w/e.mrq", "/w/b.mrv", "/w/c.mrv"}));
    // Written as it changes, with no gap left by the removed one.
    EXPECT_EQ(profile.ReadString("RecentFiles", "File3", ""), "/w/c.mrv");
    EXPECT_EQ(profile.ReadString("RecentFiles", "File4", "none"), "none");
    EXPECT_EQ(RecentFiles(profile).List(), recent.List());
}

TEST(RecentFiles, SkipsEmptyAndRepeatedEntriesAHandEditedFileHolds) {
    MemoryProfile profile;
    profile.WriteString("RecentFiles", "File1", "/w/a.mrv");
    profile.WriteString("RecentFiles", "File2", "");
    profile.WriteString("RecentFiles", "File3", "/w/a.mrv");
    profile.WriteString("RecentFiles", "File4", "/w/b.mrv");
    profile.WriteString("RecentFiles", "File5", "/w/beyond.mrv");
    EXPECT_EQ(RecentFiles(profile).List(), (Paths{"/w/a.mrv", "/w/b.mrv"}));
}

TEST(LastFolder, IsTheFolderOfTheLastFileChosenWhileItExists) {
    MemoryProfile profile;
    EXPECT_EQ(LastFolder(profile), "");
    const std::string tmp = std::filesystem::temp_directory_path().string();
    RememberFolderOf(profile, tmp + "/wave.mrv");
    EXPECT_EQ(LastFolder(profile), tmp);
    RememberFolderOf(profile, "wave.mrv"); // no folder named: kept as it was
    EXPECT_EQ(LastFolder(profile), tmp);
    RememberFolderOf(profile, "/top.mrv");
    EXPECT_EQ(LastFolder(profile), "/");
    RememberFolderOf(profile, "/nonexistent-mrv-folder/wave.mrv");
    EXPECT_EQ(LastFolder(profile), ""); // gone: the dialog starts where it would
}

class FrameRecentTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        frame_->SetRecentFiles(&recent_);
    }
    MemoryProfile profile_;
    RecentFiles recent_{profile_};
};

TEST_F(FrameRecentTest, FilesWrittenAndReadGoFirst) {
    MakeSavedFile("one.mrv");
    EXPECT_EQ(recent_.List(), Paths{PathOf("one.mrv")});
    ui_.saveAnswers.push_back(PathOf("two.mrv"));
    frame_->Execute(cmd::kFileSaveAs);
    ASSERT_TRUE(frame_->OpenWaveformFile(PathOf("one.mrv")));
    EXPECT_EQ(recent_.List(), (Paths{PathOf("one.mrv"), PathOf("two.mrv")}));

    // A failed write or read lists nothing.
    ui_.saveAnswers.push_back(dir_ + "/no-such-folder/three.mrv");
    frame_->Execute(cmd::kFileSaveAs);
    EXPECT_FALSE(frame_->OpenWaveformFile(PathOf("absent.mrv")));
    EXPECT_EQ(recent_.List(), (Paths{PathOf("one.mrv"), PathOf("two.mrv")}));
}

TEST_F(FrameRecentTest, ChoosingOneOpensItAfterTheSavePrompt) {
    MakeSavedFile("one.mrv");
    EditWithSine(); // changed since: the prompt comes first
    ui_.promptAnswers.push_back(SaveAnswer::Cancel);
    frame_->OpenRecentFile(PathOf("one.mrv"));
    ASSERT_EQ(ui_.prompts.size(), 1u);
    EXPECT_TRUE(doc_->IsModified()); // cancelled: the waveform stays

    ui_.promptAnswers.push_back(SaveAnswer::No);
    frame_->OpenRecentFile(PathOf("one.mrv"));
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(frame_->FilePath(), PathOf("one.mrv"));
    EXPECT_FALSE(frame_->IsBusy(cmd::kFileOpen));
}

TEST_F(FrameRecentTest, AFileThatIsGoneIsSaidAndLeavesTheList) {
    MakeSavedFile("one.mrv");
    ui_.saveAnswers.push_back(PathOf("two.mrv"));
    frame_->Execute(cmd::kFileSaveAs);
    std::filesystem::remove(PathOf("one.mrv"));
    ui_.messages.clear();

    frame_->OpenRecentFile(PathOf("one.mrv"));
    EXPECT_EQ(ui_.messages.size(), 1u); // the reader's own message
    EXPECT_EQ(recent_.List(), Paths{PathOf("two.mrv")});
    EXPECT_EQ(frame_->FilePath(), PathOf("two.mrv")); // the waveform stays

    // A name Open would ignore leaves the list without a word.
    recent_.Add(PathOf("notes.txt"));
    frame_->OpenRecentFile(PathOf("notes.txt"));
    EXPECT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(recent_.List(), Paths{PathOf("two.mrv")});

    // A file that exists but does not read stays listed: it may be mended.
    { std::ofstream(PathOf("bad.mrv")) << "not a waveform"; }
    recent_.Add(PathOf("bad.mrv"));
    frame_->OpenRecentFile(PathOf("bad.mrv"));
    EXPECT_EQ(recent_.List(), (Paths{PathOf("bad.mrv"), PathOf("two.mrv")}));
}

} // namespace
} // namespace mrv::test
