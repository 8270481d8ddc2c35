// The ILS editor's fields and rules over plain data: field checks, help texts, the ILS type
// rule, showing a record in the fields and storing the fields into a record. No Qt; the
// editor window's ILS panel applies the results to its controls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ils_record.h"
#include "core/record_table.h"
#include "editor/number_locale.h"

namespace trwk {

inline constexpr int kIlsFieldCount = 16;

// Field indices (txtinfo(i)).
enum IlsField : int {
    kIlsIdent = 0,
    kIlsName = 1,
    kIlsFreq = 2,
    kIlsLocLat = 3,
    kIlsLocLon = 4,
    kIlsLocElev = 5,
    kIlsCourse = 6,
    kIlsBeamWidth = 7,
    kIlsGsLat = 8,
    kIlsGsLon = 9,
    kIlsGsElev = 10,
    kIlsGsAngle = 11,
    kIlsDmeLat = 12,
    kIlsDmeLon = 13,
    kIlsDmeElev = 14,
    kIlsRange = 15,
};

// The options and check boxes of the ILS editor.
struct IlsOptions {
    bool fullIls = false;          // optILS(1) "Full ILS" selected; else optILS(0) "Localizer only"
    bool dmeAvailable = false;     // CheckDME "DME available"
    bool dmeAtGlideSlope = false;  // checkDMEGS "DME at Glide slope"
    bool backCourse = false;       // checkBC "Backcourse available"
    bool standardRange = false;    // checkSTDRG "Standard FS2K range"

    bool operator==(const IlsOptions&) const = default;
};

// What the ILS fields hold: the sixteen texts (Windows-1252 bytes, as typed) and the options.
struct IlsFieldState {
    std::array<std::string, kIlsFieldCount> texts;
    IlsOptions options;

    bool operator==(const IlsFieldState&) const = default;
};

// The text settings every check, parser and formatter of the fields needs.
struct IlsTextSettings {
    bool useSeconds = false;
    bool useStandardRange = false;
    NumberLocale locale;
};

// CheckIlsField: whether the text of field index passes its check. Never fails loudly: any
// text, and an index outside 0..15, gives a plain answer (false for a bad index).
bool CheckIlsField(int index, std::string_view text, const IlsTextSettings& settings);

// IlsAllValid: every one of the sixteen fieldValid entries is true (false when fewer).
bool IlsAllValid(const std::vector<bool>& fieldValid);

// The help line text of field index (UTF-8); empty for an index outside 0..15.
std::string IlsHelpText(int index, bool useSeconds);

// IlsFlags from the options: 0x80 always, 0x40 full ILS, 0x20 no back course, 0x10 full ILS
// with DME at the glide slope, 0x01 DME.
std::uint8_t IlsFlagsOf(const IlsOptions& options);

// What UpdateIlsTypeControls decides for the controls it governs.
struct IlsTypeControls {
    bool glideSlopeEnabled = false;  // frameGS and txtinfo(8) to txtinfo(11)
    bool dmeAtGsEnabled = false;     // checkDMEGS
    bool dmeEnabled = false;         // frameDME and txtinfo(12) to txtinfo(14)
};

// UpdateIlsTypeControls over plain data: clears options.dmeAtGlideSlope when "Localizer only"
// is selected or "DME available" is not checked; sets fieldValid 8..14 (held true for a
// group that is off, else from the current texts); gives the enabling of the two groups and
// of checkDMEGS. fieldValid must hold kIlsFieldCount entries.
IlsTypeControls UpdateIlsTypeControls(IlsFieldState& state, std::vector<bool>& fieldValid,
                                      const IlsTextSettings& settings);

// Enabling of every ILS control for edit mode (SetIlsEditControls(edit)) or browse mode.
struct IlsEnabling {
    std::array<bool, kIlsFieldCount> fields{};
    bool options = false;        // optILS(0), optILS(1)
    bool checkDme = false;       // CheckDME
    bool checkDmeGs = false;     // checkDMEGS
    bool checkBc = false;        // checkBC
    bool checkStdRange = false;  // checkSTDRG
    bool frameGs = true;
    bool frameDme = true;
};
IlsEnabling SetIlsEditControls(const IlsOptions& options, bool edit, bool useStandardRange);

// ShowIlsRecord over plain data: the texts and options that show record, in the order the
// panel applies them (identifier .. beam width, glide slope group then ILS type, DME check
// boxes then DME fields, back course, range).
IlsFieldState ShowIlsRecord(const IlsRecord& record, const IlsTextSettings& settings);

// StoreIlsRecord over plain data: writes the fields into record. The texts that take part
// must pass their checks; texts of a group that is off are never read. Returns false, and
// leaves record unchanged, if a value cannot be stored (a text that failed its check).
bool StoreIlsRecord(const IlsFieldState& state, const IlsTextSettings& settings, IlsRecord& record);
// The same, where kept[i] (when kept has that entry) says that field i keeps its stored
// bytes: its text is not read. Gives -1 when stored, else the first field whose text cannot
// be stored (record then unchanged).
int StoreIlsRecord(const IlsFieldState& state, const std::vector<bool>& kept,
                   const IlsTextSettings& settings, IlsRecord& record);

// ClearIlsFields: the fields of a new record. texts emptied; fieldValid 0..7 false, 8..14
// true; 15 true under UseStandardRange (the range box keeps its state), else false with the
// range box unchecked; "Localizer only", no DME, no DME at glide slope, no back course.
// fieldValid is resized to kIlsFieldCount.
void ClearIlsFields(IlsFieldState& state, std::vector<bool>& fieldValid, bool useStandardRange);

// PrepareIlsTable: with useStandardRange every record's range code becomes 16.
void PrepareIlsTable(IlsRecordTable& table, bool useStandardRange);

// The strict frequency check before a commit (below 112 MHz with an odd tenths digit).
bool IlsStrictFrequencyOk(std::string_view text, const NumberLocale& locale);

}  // namespace trwk
