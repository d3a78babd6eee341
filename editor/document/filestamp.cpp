#include "editor/document/filestamp.h"

#include "support/boundedread.h"

#include <QCryptographicHash>

#include <limits>

FileStamp FileStamp::Of(const QString& path) {
    FileStamp stamp;
    stamp.m_path = path;
    try {
        // Read as the assistant is read: a named pipe or a device put where the file was never blocks.
        const std::string bytes =
            ReadFileBounded(path.toStdString(), {.MaxBytes = std::numeric_limits<std::uint64_t>::max(),
                                                 .Purpose = "an assistant"});
        stamp.m_exists = true;
        stamp.m_hash = QCryptographicHash::hash(
            QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
    } catch (const FileReadError&) {
        stamp.m_exists = false; // gone, or no longer a file that can be read
    }
    return stamp;
}

bool FileStamp::DiffersFrom(const FileStamp& other) const {
    return m_exists != other.m_exists || m_hash != other.m_hash;
}
