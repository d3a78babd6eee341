// The editor's translation commands: Export texts for translation writes the template where the author
// works; Import translation shows the translated copy as a new, unsaved assistant with a summary the
// author can read, leaves the original file alone, and shows an unreadable translation's error.
#include "editor/window/translationcommands.h"
#include "editorfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Kind = Prompter::MessageKind;
using Answer = Prompter::Answer;

std::string ReadAll(const std::string& file) {
    QFile f(QString::fromStdString(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

void WriteAll(const std::string& file, const std::string& text) {
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

class TranslationCommandsTest : public EditorFixture {
protected:
    TranslationCommandsTest() { recoveryWriteInterval = 0; }
    QTemporaryDir dir;
    std::string PathOf(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }
    // The window with an assistant of two screens, saved as tour.amf.
    void StartWithSavedTour() {
        Start();
        Fill({ScreenEntry("S1", {OptionEntry("O1", akGoto, "S2")}), ScreenEntry("S2")}, "S1");
        Root().FileName = PathOf("tour.amf");
        form->Actions().aSave->trigger();
        ASSERT_FALSE(form->isWindowModified());
    }
};

const char* kGermanPo = "msgid \"\"\n"
                        "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                        "\n"
                        "msgctxt \"screen|S1|caption\"\n"
                        "msgid \"Caption of S1\"\n"
                        "msgstr \"Titel von S1\"\n";

} // namespace

TEST_F(TranslationCommandsTest, ExportWritesTheTemplateBesideTheAssistant) {
    StartWithSavedTour();
    prompter.ExpectSaveFile(PathOf("tour.pot"));
    form->Actions().aExportTexts->trigger();
    EXPECT_EQ(prompter.Pending(), 0u);
    EXPECT_EQ(prompter.LastFileRequest().proposedName, PathOf("tour.pot"));
    EXPECT_EQ(prompter.LastFileRequest().initialFolder, dir.path().toStdString());
    const std::string pot = ReadAll(PathOf("tour.pot"));
    EXPECT_NE(pot.find("msgctxt \"screen|S1|caption\"\nmsgid \"Caption of S1\""), std::string::npos) << pot;
    EXPECT_FALSE(form->isWindowModified()) << "exporting changes nothing";

    // Cancelled: nothing written.
    QFile::remove(QString::fromStdString(PathOf("tour.pot")));
    prompter.ExpectSaveFileCancelled();
    form->Actions().aExportTexts->trigger();
    EXPECT_EQ(ReadAll(PathOf("tour.pot")), "<missing>");
}

TEST_F(TranslationCommandsTest, ImportShowsTheTranslatedCopyUnsavedWithItsSummary) {
    StartWithSavedTour();
    const std::string original = ReadAll(PathOf("tour.amf"));
    WriteAll(PathOf("de.po"), kGermanPo);
    prompter.ExpectOpenFile(PathOf("de.po"));
    prompter.ExpectMessage(Kind::WarningOk, Answer::Ok);
    form->Actions().aImportTranslation->trigger();
    EXPECT_EQ(prompter.Pending(), 0u);
    EXPECT_EQ(prompter.LastFileRequest().initialFolder, dir.path().toStdString());
    const std::string summary = prompter.AskedPrompts().back().text;
    EXPECT_NE(summary.find("1 translated"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Caption of S2"), std::string::npos)
        << "each text that kept its original: " << summary;

    ASSERT_EQ(Root().Screens.Count(), 2);
    EXPECT_EQ(ScreenAt(0)->Caption, "Titel von S1");
    EXPECT_EQ(ScreenAt(1)->Caption, "Caption of S2");
    EXPECT_EQ(ScreenAt(0)->Options.Item(0)->Command, "S2") << "the same IDs, options and actions";
    EXPECT_TRUE(Root().FileName.empty()) << "a new assistant: Save asks for a name";
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(ReadAll(PathOf("tour.amf")), original) << "the original file is left alone";
}

TEST_F(TranslationCommandsTest, AnUnreadableTranslationShowsItsErrorAndKeepsTheAssistant) {
    StartWithSavedTour();
    WriteAll(PathOf("broken.po"), "msgid \"unclosed\nmsgstr \"x\"\n");
    prompter.ExpectOpenFile(PathOf("broken.po"));
    prompter.ExpectMessage(Kind::ErrorOk, Answer::Ok);
    form->Actions().aImportTranslation->trigger();
    EXPECT_EQ(prompter.Pending(), 0u);
    const std::string error = prompter.AskedPrompts().back().text;
    EXPECT_NE(error.find("broken.po"), std::string::npos) << error;
    EXPECT_EQ(ScreenAt(0)->Caption, "Caption of S1");
    EXPECT_EQ(Root().FileName, PathOf("tour.amf"));
    EXPECT_FALSE(form->isWindowModified());
}
