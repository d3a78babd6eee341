// Texts of an assistant shown in tool tips: whatever markup they hold shows as characters, and nothing
// they name is loaded.
#include "support/qt/plaintext.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// What a tool tip shows for `tip`: Qt renders it as rich text when it looks like markup.
QString Shown(const QString& tip) {
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

TEST(PlainToolTip, ShowsHostileTextsAsTheyAre) {
    const char* const texts[] = {
        "<img src=\"/nonexistent/picture.png\">",
        "<b>bold</b> and <i>italic</i>",
        "<a href=\"file:///etc/passwd\">link</a>",
        "<qt>starts like rich text",
        "&amp; &lt;entity&gt; &#65;",
        "<style>p{color:red}</style>text",
        "Start: <table><tr><td>cell</td></tr></table>",
        "two  spaces and\nsecond line",
        "plain text",
        "",
    };
    for (const char* text : texts) {
        const QString original = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        const QString tip = PlainToolTip(original);
        EXPECT_EQ(Shown(tip), original);
        // An image of the tip would show as the object replacement character.
        EXPECT_FALSE(Shown(tip).contains(QChar::ObjectReplacementCharacter));
    }
}
