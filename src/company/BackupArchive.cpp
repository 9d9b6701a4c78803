/*
 * Packs files into zip archives and unpacks them through libzip, turning the library's errors into
 * ArchiveError. Handles sit in a ZipHandle, so a throw on the way discards them along with unsaved
 * changes. Pack queues the members, lets zip_close do the real work and then reads the result
 * through again; Unpack first collects and checks the names, then empties the folder, then writes.
 * kindOf sorts libzip's codes so that callers can tell a wrong password from a damaged file.
 */
#include "BackupArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace backuparchive
{

ArchiveError::ArchiveError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), m_kind(kind)
{
}

namespace
{

struct ZipCloser {
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

QString zipErrorText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// ZIP_ER_EOF, data cut short, counts as Damaged, while a failed consistency check counts as
// NotAnArchive. A code not listed, such as a failed read or lack of memory, ends as Io.
ArchiveError::Kind kindOf(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
        return ArchiveError::Kind::NotAnArchive;
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return ArchiveError::Kind::WrongPassword;
    case ZIP_ER_CRC:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_EOF:
        return ArchiveError::Kind::Damaged;
    default:
        return ArchiveError::Kind::Io;
    }
}

// The message is built in full before the throw unwinds the caller's ZipHandle, which owns the
// error object passed in.
[[noreturn]] void raise(zip_error_t* error, const QString& what)
{
    const int code = zip_error_code_zip(error);
    throw ArchiveError(kindOf(code), u"%1: %2"_s.arg(what, QString::fromUtf8(zip_error_strerror(error))));
}

ZipHandle openForReading(const QString& archive)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z)
        throw ArchiveError(kindOf(code),
                           u"The archive %1 cannot be opened: %2"_s.arg(archive, zipErrorText(code)));
    return ZipHandle(z);
}

// A member's name as a relative path inside the folder; empty when it would leave it.
QString safeRelativeName(const QString& stored)
{
    // Backslashes become slashes first, so that the tests below see both spellings. "a\b/./c"
    // gives "a/b/c", while "../x", "/x" and "C:x" give the empty text.
    QString name = stored;
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/') || (name.size() > 1 && name[1] == u':'))
        return {};
    QStringList parts;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".."_s)
            return {};
        if (part != u"."_s)
            parts << part;
    }
    return parts.join(u'/');
}

struct ProgressState {
    const Progress* progress;
    int last = -1;
};

void onZipProgress(zip_t*, double done, void* state)
{
    auto* s = static_cast<ProgressState*>(state);
    const int percent = std::clamp(int(done * 100), 0, 100);
    if (percent > s->last && *s->progress) {
        s->last = percent;
        (*s->progress)(percent);
    }
}

// Reads every member through, which checks each one's CRC (and, encrypted, its authentication code).
void readThrough(const QString& archive, const QString& password)
{
    ZipHandle z = openForReading(archive);
    if (!password.isEmpty())
        zip_set_default_password(z.get(), password.toUtf8().constData());
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_file_t* f = zip_fopen_index(z.get(), zip_uint64_t(i), 0);
        if (!f)
            raise(zip_get_error(z.get()), u"A member of %1 cannot be read"_s.arg(archive));
        // The data is thrown away; reading to the end matters because libzip compares the CRC
        // there. A result of 0 or below ends the loop, and the error taken afterwards tells the
        // end from a failure.
        while (zip_fread(f, buffer.data(), zip_uint64_t(buffer.size())) > 0) {
        }
        zip_error_t* e = zip_file_get_error(f);
        // The code is taken out before zip_fclose frees f and its error object. The close returns
        // a code of its own, used when reading had none.
        const int code = zip_error_code_zip(e);
        const int closed = zip_fclose(f);
        if (code != ZIP_ER_OK || closed != 0)
            throw ArchiveError(
                kindOf(code ? code : closed),
                u"A member of %1 is damaged: %2"_s.arg(archive, zipErrorText(code ? code : closed)));
    }
}

} // namespace

QVector<Member> FolderMembers(const QString& folder, const QString& prefix)
{
    QVector<Member> out;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The prefix is put in front as it stands, so it needs its own slash: "sets/" and
        // "a/b.Bak" give "sets/a/b.Bak".
        out.append({file, prefix + base.relativeFilePath(file)});
    }
    std::sort(out.begin(), out.end(), [](const Member& a, const Member& b) { return a.name < b.name; });
    return out;
}

void Pack(const QString& archive, const QVector<Member>& members, const QString& password,
          const Progress& progress)
{
    int code = 0;
    // libzip writes a temporary file beside the archive and renames it over the archive on close.
    ZipHandle z(zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!z)
        throw ArchiveError(ArchiveError::Kind::Io,
                           u"The archive %1 cannot be created: %2"_s.arg(archive, zipErrorText(code)));
    const QByteArray secret = password.toUtf8();
    for (const Member& m : members) {
        // The file's data is not read yet: that happens during zip_close, so the files must stay
        // in place until then.
        zip_source_t* source = zip_source_file(z.get(), QFile::encodeName(m.file).constData(), 0, -1);
        if (!source)
            raise(zip_get_error(z.get()), u"%1 cannot be added"_s.arg(m.file));
        const zip_int64_t index =
            zip_file_add(z.get(), m.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // The archive takes over the source only when zip_file_add succeeds; after a failure
            // it still has to be freed here.
            zip_source_free(source);
            raise(zip_get_error(z.get()), u"%1 cannot be added"_s.arg(m.file));
        }
        if (zip_set_file_compression(z.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0)
            raise(zip_get_error(z.get()), u"%1 cannot be compressed"_s.arg(m.file));
        if (!secret.isEmpty() &&
            zip_file_set_encryption(z.get(), zip_uint64_t(index), ZIP_EM_AES_256, secret.constData()) != 0)
            raise(zip_get_error(z.get()), u"%1 cannot be encrypted"_s.arg(m.file));
    }
    // The handle keeps a pointer to state, which therefore has to live through zip_close, where
    // the callback is called.
    ProgressState state{&progress};
    zip_register_progress_callback_with_state(z.get(), 0.01, onZipProgress, nullptr, &state);
    if (zip_close(z.get()) != 0)
        raise(zip_get_error(z.get()), u"The archive %1 cannot be written"_s.arg(archive));
    // A successful close has already freed the handle; without release, ZipCloser would discard it
    // again.
    z.release(); // closed
    readThrough(archive, password);
}

QStringList Unpack(const QString& archive, const QString& folder, const QString& password,
                   const QString& onlyMember, const Progress& progress)
{
    if (!QFileInfo(archive).isFile())
        throw ArchiveError(ArchiveError::Kind::Io, u"The archive %1 does not exist"_s.arg(archive));
    ZipHandle z = openForReading(archive);
    if (!password.isEmpty())
        zip_set_default_password(z.get(), password.toUtf8().constData());

    // Every name is checked before the folder is touched.
    struct Entry {
        zip_uint64_t index;
        QString name;
        bool folder;
        zip_uint64_t size;
    };
    QVector<Entry> entries;
    zip_uint64_t total = 0;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0)
            raise(zip_get_error(z.get()), u"A member of %1 cannot be read"_s.arg(archive));
        const QString stored = QString::fromUtf8(st.name);
        const QString name = safeRelativeName(stored);
        // An empty result from a non-empty name is taken as a refusal, except for a bare "/",
        // which is skipped below.
        if (name.isEmpty() && !stored.isEmpty() && stored != u"/"_s)
            throw ArchiveError(
                ArchiveError::Kind::Damaged,
                u"The archive %1 names a member outside its folder: %2"_s.arg(archive, stored));
        if (name.isEmpty())
            continue;
        // name is already in its slash form here, so onlyMember has to use "/" as well. When
        // nothing matches, the folder is still emptied and the answer is an empty list.
        if (!onlyMember.isEmpty() && name.compare(onlyMember, Qt::CaseInsensitive) != 0)
            continue;
        entries.append({zip_uint64_t(i), name, stored.endsWith(u'/'), st.size});
        total += st.size;
    }

    // The old content goes at this point; a failure further down can leave the folder partly
    // filled.
    QDir target(folder);
    if (target.exists() && !target.removeRecursively())
        throw ArchiveError(ArchiveError::Kind::Io, u"The folder %1 cannot be emptied"_s.arg(folder));
    if (!QDir().mkpath(folder))
        throw ArchiveError(ArchiveError::Kind::Io, u"The folder %1 cannot be made"_s.arg(folder));

    QStringList written;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    zip_uint64_t done = 0;
    int last = -1;
    for (const Entry& e : entries) {
        const QString path = target.filePath(e.name);
        if (e.folder) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        zip_file_t* f = zip_fopen_index(z.get(), e.index, 0);
        if (!f)
            raise(zip_get_error(z.get()), u"The member %1 cannot be opened"_s.arg(e.name));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(f);
            throw ArchiveError(ArchiveError::Kind::Io,
                               u"%1 cannot be written: %2"_s.arg(path, out.errorString()));
        }
        for (;;) {
            const zip_int64_t got = zip_fread(f, buffer.data(), zip_uint64_t(buffer.size()));
            if (got <= 0)
                break;
            if (out.write(buffer.constData(), got) != got) {
                zip_fclose(f);
                throw ArchiveError(ArchiveError::Kind::Io,
                                   u"%1 cannot be written: %2"_s.arg(path, out.errorString()));
            }
            done += zip_uint64_t(got);
            if (progress && total > 0) {
                // With a total of 200000 and full reads of 65536 the steps are 32, 65, 98 and 100.
                // total is 0 when the chosen members are all empty, hence the test that keeps this
                // from dividing by zero.
                const int percent = int(done * 100 / total);
                if (percent > last)
                    progress(last = percent);
            }
        }
        const int code = zip_error_code_zip(zip_file_get_error(f));
        const int closed = zip_fclose(f);
        out.close();
        if (code != ZIP_ER_OK || closed != 0) {
            // The CRC is compared at the end of the member, so bad data may already be on the disk
            // and is removed again.
            QFile::remove(path);
            throw ArchiveError(kindOf(code ? code : closed),
                               u"The member %1 is damaged or the password is wrong: %2"_s.arg(
                                   e.name, zipErrorText(code ? code : closed)));
        }
        written << path;
    }
    if (progress)
        progress(100);
    return written;
}

// Answers at the first encrypted member. No password is needed, since the encryption method stands
// in the archive's directory and not in the member's data; a member whose details cannot be read
// is passed over.
bool IsEncrypted(const QString& archive)
{
    ZipHandle z = openForReading(archive);
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) == 0 &&
            (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return true;
    }
    return false;
}

} // namespace backuparchive
