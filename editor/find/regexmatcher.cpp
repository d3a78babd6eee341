#include "editor/find/regexmatcher.h"

TRegexMatcher::TRegexMatcher(const QString& pattern, bool matchCase, bool wholeWords, bool regularExpression)
    : m_regular(regularExpression) {
    QString source = regularExpression ? pattern : QRegularExpression::escape(pattern);
    if (wholeWords)
        source = QStringLiteral("\\b(?:%1)\\b").arg(source);
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    m_expression = QRegularExpression(source, options);
    if (pattern.isEmpty())
        m_error = QStringLiteral("Nothing to find.");
    else if (!m_expression.isValid()) {
        // The position is told in the text the user typed, not in the expression wrapped for whole words.
        const QRegularExpression typed(pattern);
        const QRegularExpression& failed = typed.isValid() ? m_expression : typed;
        m_error = QStringLiteral("Invalid regular expression at position %1: %2")
                      .arg(failed.patternErrorOffset())
                      .arg(failed.errorString());
    }
}

namespace {
// Turns UTF-16 positions of one text into UTF-8 byte offsets, walking forward from the last position
// asked: matches come left to right, so the text is read once for all of them.
class Utf8Offsets {
public:
    explicit Utf8Offsets(const QString& text) : m_text(text) {}
    std::size_t At(qsizetype units) {
        for (; m_units < units; ++m_units) {
            const char16_t c = m_text[m_units].unicode();
            // A surrogate pair is one character of four bytes: two for each half.
            m_bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isSurrogate(c) ? 2 : 3;
        }
        return m_bytes;
    }

private:
    const QString& m_text;
    qsizetype m_units = 0;
    std::size_t m_bytes = 0;
};
} // namespace

std::vector<TTextMatch> TRegexMatcher::FindAll(std::string_view text) const {
    std::vector<TTextMatch> result;
    if (!IsValid())
        return result;
    const QString wide = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    Utf8Offsets offsets(wide);
    auto it = m_expression.globalMatch(wide);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0)
            continue; // an empty match replaces nothing and cannot be shown
        const std::size_t start = offsets.At(m.capturedStart());
        result.push_back({start, offsets.At(m.capturedEnd()) - start});
    }
    return result;
}

std::string TRegexMatcher::Replacement(std::string_view text, const TTextMatch& match,
                                       std::string_view replaceWith) const {
    if (!m_regular)
        return std::string(replaceWith);
    // The match is made again where it was found, in the whole text: look-around and word boundaries
    // see what surrounds it, as they did when it was found.
    const QString wide = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const qsizetype offset = QString::fromUtf8(text.data(), static_cast<qsizetype>(match.Offset)).size();
    const QRegularExpressionMatch m = m_expression.match(wide, offset, QRegularExpression::NormalMatch,
                                                         QRegularExpression::AnchorAtOffsetMatchOption);
    const QString with = QString::fromUtf8(replaceWith.data(), static_cast<qsizetype>(replaceWith.size()));
    QString out;
    for (qsizetype i = 0; i < with.size(); ++i) {
        if (with[i] == u'\\' && i + 1 < with.size() && with[i + 1].isDigit()) {
            out += m.captured(with[i + 1].digitValue());
            ++i;
        } else {
            out += with[i];
        }
    }
    return out.toStdString();
}
