#pragma once
// What a file on disk held when the editor last read or wrote it, so that a change made there by
// someone else (another window, another program, a git checkout) is noticed: before a save would write
// over it, and when the window gets the focus again. The content itself is compared (by a hash of its
// bytes), not its time stamp, which a copy can keep and two writes within one second share.
#include <QByteArray>
#include <QString>

class FileStamp {
public:
    // No file known yet (an assistant never saved): nothing to compare with.
    FileStamp() = default;
    // The file as it is on disk now; a file that is missing or cannot be read is recorded as such.
    static FileStamp Of(const QString& path);

    bool IsKnown() const { return !m_path.isEmpty(); }
    const QString& Path() const { return m_path; }
    bool Exists() const { return m_exists; }
    // Whether `other` (the same file looked at later) shows other content or the file appearing or going.
    bool DiffersFrom(const FileStamp& other) const;

private:
    QString m_path;
    bool m_exists = false;
    QByteArray m_hash;
};
