// Helpers of the extraction window tests: navaid BGL files built byte by byte, and a
// program context with scripted prompts around a plain main window.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lib/core/encodings.h"
#include "tests/support/scripted_prompts.h"
#include "ui/extraction/extract_command.h"
#include "ui/extraction/extraction_window.h"
#include "ui/support/access_keys.h"
#include "ui/support/program_context.h"

namespace trwk::testing {

using Bytes = std::vector<std::uint8_t>;

inline void PutI16(Bytes& b, std::size_t at, std::int16_t v)
{
    const auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

inline void PutI32(Bytes& b, std::size_t at, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(u >> (8 * k));
}

inline void PutText(Bytes& b, std::size_t at, std::size_t length, const std::string& text)
{
    for (std::size_t k = 0; k < length; ++k)
        b[at + k] = k < text.size() ? static_cast<std::uint8_t>(text[k]) : ' ';
}

inline void Put3(Bytes& b, std::size_t at, const Bytes3& v)
{
    std::copy(v.begin(), v.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

inline Bytes3 LatBytes(double degrees)
{
    return Lat24Of(degrees).value().bytes;
}
inline Bytes3 LonBytes(double degrees)
{
    return Lon24Of(degrees).value().bytes;
}

// One navaid as the BGL file stores it. ident and name are Windows-1252 bytes.
struct BglNavaid {
    std::string ident = "IABC";
    std::string name = "TEST NAVAID";
    std::int16_t channel = 2;         // ILS, VOR: the channel it is listed under
    std::uint8_t flagsOrType = 0xC0;  // ILS flags, VOR type
    std::uint8_t range = 16;
    std::int16_t magVar = 0;  // VOR
    double lat = 45.508333;
    double lon = -122.375917;
    bool dme = false;                       // ILS, VOR: a DME record behind it
    Bytes3 ndbFrequency{0x82, 0x03, 0x05};  // NDB: 382.5 kHz
};

// The 56-byte ILS record (kind 6).
inline Bytes IlsBglRecordBytes(const BglNavaid& n)
{
    Bytes b(56, 0);
    b[0] = 6;
    b[1] = n.range;
    b[4] = n.flagsOrType;
    Put3(b, 5, LatBytes(n.lat));
    Put3(b, 8, LonBytes(n.lon));
    PutI16(b, 11, 100);
    PutI16(b, 13, 16384);
    PutText(b, 15, 5, n.ident);
    PutText(b, 20, 24, n.name);
    Put3(b, 44, LatBytes(n.lat + 0.01));
    Put3(b, 47, LonBytes(n.lon));
    PutI16(b, 50, 101);
    PutI16(b, 52, 6860);
    PutI16(b, 54, 910);
    return b;
}

// The 44-byte VOR record (kind 4).
inline Bytes VorBglRecordBytes(const BglNavaid& n)
{
    Bytes b(44, 0);
    b[0] = 4;
    b[1] = n.range;
    PutI16(b, 2, n.magVar);
    b[4] = n.flagsOrType;
    Put3(b, 5, LatBytes(n.lat));
    Put3(b, 8, LonBytes(n.lon));
    PutI16(b, 11, 120);
    PutText(b, 15, 5, n.ident);
    PutText(b, 20, 24, n.name);
    return b;
}

// The 42-byte NDB record (kind 4).
inline Bytes NdbBglRecordBytes(const BglNavaid& n)
{
    Bytes b(42, 0);
    b[0] = 4;
    Put3(b, 1, n.ndbFrequency);
    Put3(b, 4, LatBytes(n.lat));
    Put3(b, 7, LonBytes(n.lon));
    PutI16(b, 10, 30);
    b[12] = n.range;
    PutText(b, 13, 5, n.ident);
    PutText(b, 18, 24, n.name);
    return b;
}

// The 17-byte DME record that may follow an ILS or VOR record.
inline Bytes DmeBglRecordBytes(const BglNavaid& n)
{
    Bytes b(17, 0);
    b[0] = 20;
    PutI16(b, 5, 0x1234);
    PutI16(b, 7, 1);
    Put3(b, 9, LatBytes(n.lat - 0.01));
    Put3(b, 12, LonBytes(n.lon));
    PutI16(b, 15, 102);
    return b;
}

constexpr std::size_t kSectionStart = 128;

// A VOR/ILS navaid file: ILS records (ils set) or VOR records, one cell per channel.
inline Bytes VorIlsNavaidFile(const std::vector<BglNavaid>& navaids, bool ils)
{
    std::map<std::int16_t, std::vector<const BglNavaid*>> byChannel;
    for (const BglNavaid& n : navaids) byChannel[n.channel].push_back(&n);
    const std::int16_t first = byChannel.begin()->first;
    const std::int16_t last = byChannel.rbegin()->first;

    Bytes file(kSectionStart, 0);
    PutI16(file, 0, 3);
    PutI32(file, 18, static_cast<std::int32_t>(kSectionStart));
    PutI16(file, 22, first);
    PutI16(file, 24, last);
    const std::size_t index = file.size();
    file.resize(index + 5 * static_cast<std::size_t>(last - first + 1), 0);
    std::map<std::int16_t, std::size_t> cellSlots;
    for (const auto& [channel, list] : byChannel) {
        const std::size_t entry = index + 5 * static_cast<std::size_t>(channel - first);
        file[entry] = 1;
        PutI32(file, entry + 1, static_cast<std::int32_t>(file.size() - kSectionStart));
        cellSlots[channel] = file.size() + 5;
        file.insert(file.end(), {21, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    for (const auto& [channel, list] : byChannel) {
        PutI32(file, cellSlots[channel], static_cast<std::int32_t>(file.size() - kSectionStart));
        for (const BglNavaid* n : list) {
            const Bytes record = ils ? IlsBglRecordBytes(*n) : VorBglRecordBytes(*n);
            file.insert(file.end(), record.begin(), record.end());
            if (n->dme) {
                const Bytes dme = DmeBglRecordBytes(*n);
                file.insert(file.end(), dme.begin(), dme.end());
            }
        }
        file.push_back(0);
    }
    return file;
}

// An NDB navaid file with one cell.
inline Bytes NdbNavaidFile(const std::vector<BglNavaid>& navaids)
{
    Bytes file(kSectionStart, 0);
    PutI16(file, 0, 3);
    PutI32(file, 78, static_cast<std::int32_t>(kSectionStart));
    file.insert(file.end(), {21, 0, 0, 0, 0, 10, 0, 0, 0, 0});
    for (const BglNavaid& n : navaids) {
        const Bytes record = NdbBglRecordBytes(n);
        file.insert(file.end(), record.begin(), record.end());
    }
    file.push_back(0);
    return file;
}

// The navaid file of the program's kind.
inline Bytes NavaidFileOf(NavaidKind kind, const std::vector<BglNavaid>& navaids)
{
    if (kind == NavaidKind::Ndb) return NdbNavaidFile(navaids);
    return VorIlsNavaidFile(navaids, kind == NavaidKind::Ils);
}

// A program of one kind with scripted prompts, a plain shown main window, settings whose
// folders point into a temporary folder, and a recent-file list kept by addRecentFile.
struct ExtractionFixture {
    explicit ExtractionFixture(NavaidKind kind) : context(kind, prompts)
    {
        folder = dir.path().toStdString() + "/";
        context.programFolder = folder;
        context.settings.BGLLastPath = folder;
        context.settings.DataBaseLastPath = folder;
        context.addRecentFile = [this](const std::string& path) {
            std::erase(recentFiles, path);
            recentFiles.insert(recentFiles.begin(), path);
        };
        InstallAccessKeyFocus(*QCoreApplication::instance());
        mainWindow.setObjectName("frmMain");
        mainWindow.resize(300, 200);
        mainWindow.show();
    }

    ~ExtractionFixture() { DeleteClosedWindows(); }

    std::string WriteFile(const std::string& name, const Bytes& bytes)
    {
        const std::string path = folder + name;
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::WriteOnly))
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size()));
        return path;
    }

    // Runs the extract command on a file of these navaids; the window it opened, if any.
    ExtractionWindow* Extract(const std::vector<BglNavaid>& navaids,
                              const std::string& name = "navtest.bgl")
    {
        prompts.ChooseOpen(name, WriteFile(name, NavaidFileOf(context.kind, navaids)));
        RunExtractCommand(context, &mainWindow);
        return Window();
    }

    ExtractionWindow* Window() { return mainWindow.findChild<ExtractionWindow*>("frmExtrNAV"); }

    // Runs the deletions that closing a window posted.
    static void DeleteClosedWindows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int RecordCount() const
    {
        return std::visit([](const auto& t) { return static_cast<int>(t.records.size()); },
                          context.table);
    }

    QTemporaryDir dir;
    std::string folder;
    ScriptedPrompts prompts;
    ProgramContext context;
    std::vector<std::string> recentFiles;
    QWidget mainWindow;
};

template <typename T>
T* Control(QWidget* window, const char* name)
{
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The text of LblInfoData(i).
inline QString DetailText(QWidget* window, int i)
{
    QLabel* label = window->findChild<QLabel*>(QStringLiteral("LblInfoData(%1)").arg(i));
    return label ? label->text() : QStringLiteral("<no label>");
}

inline QStringList ListLines(QWidget* window)
{
    QStringList lines;
    if (auto* list = Control<QListWidget>(window, "listNAV"))
        for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

}  // namespace trwk::testing
