// A file changed on disk while a window has it open (another window, another program, a checkout): Save
// asks before writing over it, and the window offers to reload it when it gets the focus. The content
// is compared, so a change that keeps the file's size and time stamp is noticed too.
#include "editor/window/documentprompter.h"
#include "editorfixture.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using Kind = Prompter::MessageKind;
using Answer = Prompter::Answer;

class DiskChangeTest : public EditorFixture {
protected:
    DiskChangeTest() { recoveryWriteInterval = 0; }

    QTemporaryDir dir;
    std::string path = dir.filePath(QStringLiteral("shared.amf")).toStdString();

    // Writes an assistant with the caption, as another editor saving the file would. The file keeps
    // the time stamp it had, as a copy or a second write within the same second may leave it.
    void WriteElsewhere(const std::string& caption) {
        const QDateTime stamp = QFileInfo(QString::fromStdString(path)).lastModified();
        TAssistRoot other(form->UserID());
        other.FileName = path;
        other.Caption = caption;
        TAssistScreen::Create(other)->ID = "S1";
        ScriptedPrompter silent;
        TDocumentPrompter prompts(silent);
        ASSERT_TRUE(other.SaveToFile(false, prompts));
        if (stamp.isValid()) {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
    }
    std::string CaptionOnDisk() {
        TAssistRoot reread(form->UserID());
        reread.FileName = path;
        ScriptedPrompter silent;
        TDocumentPrompter prompts(silent);
        return reread.LoadFromFile(false, prompts) ? reread.Caption : "<not read>";
    }
    // A window with the file open (written first with the caption "Ours 1"), its caption then edited.
    void OpenAndEdit(const std::string& caption) {
        Start();
        WriteElsewhere("Ours 1");
        prompter.ExpectOpenFile(path);
        form->Actions().aOpen->trigger();
        ASSERT_EQ(Root().Caption, "Ours 1");
        ASSERT_TRUE(form->Edits().SetField(Root(), ItemField::Caption, caption));
    }
};

} // namespace

TEST_F(DiskChangeTest, SaveOverAFileChangedOnDiskAsksFirst) {
    struct Case {
        const char* name;
        Answer answer;
        const char* onDisk;  // the caption the file holds afterwards
        bool savedElsewhere; // Save as was chosen and given another name
    };
    const Case cases[] = {
        {"Overwrite", Answer::Overwrite, "Ours 2", false},
        {"Cancel", Answer::Cancel, "Theirs", false},
        {"Save as", Answer::SaveAs, "Theirs", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAndEdit("Ours 2");
        WriteElsewhere("Theirs"); // same length, same time stamp
        prompter.ExpectMessage(Kind::OverwriteSaveAsCancel, c.answer);
        const std::string other = dir.filePath(QStringLiteral("mine.amf")).toStdString();
        if (c.savedElsewhere)
            prompter.ExpectSaveFile(other);
        const std::size_t asked = prompter.AskedPrompts().size();
        form->Actions().aSave->trigger();
        EXPECT_EQ(prompter.Pending(), 0u);
        ASSERT_GT(prompter.AskedPrompts().size(), asked);
        EXPECT_NE(prompter.AskedPrompts()[asked].text.find("changed on disk"), std::string::npos);
        EXPECT_EQ(CaptionOnDisk(), c.onDisk);
        EXPECT_EQ(form->isWindowModified(), c.answer == Answer::Cancel) << "cancelled keeps the work unsaved";
        if (c.savedElsewhere) {
            EXPECT_EQ(Root().FileName, other);
        }
        Root().Changed = false;
        form.reset();
        QFile::remove(QString::fromStdString(other));
    }
}

TEST_F(DiskChangeTest, SaveAsksNothingWhenTheFileIsAsItWasReadOrWritten) {
    OpenAndEdit("Ours 2");
    form->Actions().aSave->trigger(); // the file is as it was opened
    ASSERT_TRUE(form->Edits().SetField(Root(), ItemField::Caption, "Ours 3"));
    form->Actions().aSave->trigger(); // as this window wrote it
    EXPECT_EQ(prompter.AskedPrompts().size(), 1u) << "only the open dialog was shown";
    EXPECT_EQ(CaptionOnDisk(), "Ours 3");

    // A file removed meanwhile is simply written again.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    ASSERT_TRUE(form->Edits().SetField(Root(), ItemField::Caption, "Ours 4"));
    form->Actions().aSave->trigger();
    EXPECT_EQ(CaptionOnDisk(), "Ours 4");
}

TEST_F(DiskChangeTest, TheWindowOffersToReloadAChangedFileOnce) {
    OpenAndEdit("Ours 2");
    form->CheckFileOnDisk();
    EXPECT_EQ(prompter.AskedPrompts().size(), 1u) << "only the open dialog: the file is unchanged";

    WriteElsewhere("Theirs");
    prompter.ExpectMessage(Kind::ReloadKeep, Answer::Keep);
    form->CheckFileOnDisk();
    EXPECT_EQ(prompter.Pending(), 0u);
    EXPECT_NE(prompter.AskedPrompts().back().text.find("unsaved changes"), std::string::npos)
        << "the question says what reloading loses";
    EXPECT_EQ(Root().Caption, "Ours 2");
    form->CheckFileOnDisk(); // the same version is not offered again
    EXPECT_EQ(prompter.Pending(), 0u);

    WriteElsewhere("Theirs again");
    prompter.ExpectMessage(Kind::ReloadKeep, Answer::Reload);
    form->CheckFileOnDisk();
    EXPECT_EQ(prompter.Pending(), 0u);
    EXPECT_EQ(Root().Caption, "Theirs again");
    EXPECT_FALSE(form->isWindowModified());
    form->Actions().aSave->trigger(); // the reloaded version is what the disk holds: no question
    EXPECT_EQ(prompter.Pending(), 0u);
}
