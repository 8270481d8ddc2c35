// The NDB editor's fields and rules over plain field texts and the range option: the
// checks, the all-valid test, the help texts, showing an NdbRecord in the fields and
// storing the fields into one, a new record and the preparation of the table. No Qt: the
// NDB panel of the editor window reads and writes its widgets through NdbFields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ndb_record.h"
#include "core/record_table.h"
#include "core/settings.h"
#include "editor/number_locale.h"

namespace trwk {

// txtinfo(0) to txtinfo(6).
inline constexpr int kNdbFieldCount = 7;
inline constexpr int kNdbIdentField = 0;
inline constexpr int kNdbNameField = 1;
inline constexpr int kNdbFrequencyField = 2;
inline constexpr int kNdbLatField = 3;
inline constexpr int kNdbLonField = 4;
inline constexpr int kNdbElevField = 5;
inline constexpr int kNdbRangeField = 6;

// optNDBRange(0) "Custom" and optNDBRange(1) to (4), the classes HL, HM, H and HH, whose
// index is the range code they store.
inline constexpr int kNdbRangeOptionCount = 5;
inline constexpr int kNdbRangeCustom = 0;
inline constexpr int kNdbRangeHH = 4;

// Help line text of the range options, shown while one of them has the focus.
inline constexpr const char* kNdbRangeOptionsHelp = "NDB range options";

// What the NDB fields and options hold. Texts are Windows-1252 bytes as typed or shown.
struct NdbFields {
    std::array<std::string, kNdbFieldCount> text;
    int rangeOption = kNdbRangeHH;  // the selected optNDBRange

    bool operator==(const NdbFields&) const = default;
};

// CheckNdbField: whether the text of field index passes its check (identifier not blank,
// any name, frequency 100.0 to 1750.0 in steps of 0.5, coordinates in the style of
// useSeconds, elevation -9999 to 99999, custom range 10 to 280). False outside 0..6.
bool CheckNdbField(int index, std::string_view text, bool useSeconds, const NumberLocale& locale);

// NdbAllValid: fields 0 to 5 valid, and field 6 too when "Custom" is selected. fieldValid
// holds kNdbFieldCount entries.
bool NdbAllValid(const std::vector<bool>& fieldValid, const NdbFields& fields);

// The help line text of field index in the style of useSeconds; empty outside 0..6.
std::string NdbHelpText(int index, bool useSeconds);

// ShowNdbRecord: the texts and the range option that show a record, in the style of
// useSeconds. A code of 4 or less selects the option of that index with an empty range
// text (0: "Custom" with nothing in it); a code above 4 selects "Custom" with its NM.
NdbFields ShowNdbRecord(const NdbRecord& record, bool useSeconds, const NumberLocale& locale);

// StoreNdbRecord: writes fields into record. The texts must pass their checks, or be texts
// that ShowNdbRecord produced. "Custom" with an empty range text (a record of code 0 that
// was edited) keeps the record's range code. A value that cannot be stored (which no
// checked text gives) leaves that field of the record as it was.
void StoreNdbRecord(const NdbFields& fields, bool useSeconds, const NumberLocale& locale,
                    NdbRecord& record);

// The same, where kept[i] (when kept has that entry) says that field i keeps its stored
// bytes. Gives -1 when stored, else the first field taking part whose changed text cannot be
// stored (record then unchanged).
int StoreNdbRecord(const NdbFields& fields, const std::vector<bool>& kept, bool useSeconds,
                   const NumberLocale& locale, NdbRecord& record);

// What SetNdbEditControls gives the NDB controls in edit mode (edit) or browse mode. Edit
// mode enables the seven fields and the five options, then: UseStandardRange disables field
// 6 and "Custom"; otherwise field 6 is enabled only with "Custom" selected. Browse mode
// disables everything.
struct NdbEnabling {
    std::array<bool, kNdbFieldCount> fields{};
    std::array<bool, kNdbRangeOptionCount> rangeOptions{};
};
NdbEnabling SetNdbEditControls(const NdbFields& fields, bool edit, bool useStandardRange);

// ClearNdbFields: the fields and flags of a new record: every text empty, every fieldValid
// false except the name's, "HH (75 NM or more)" selected. fieldValid is resized to
// kNdbFieldCount.
void ClearNdbFields(NdbFields& fields, std::vector<bool>& fieldValid);

// PrepareNdbTable on the record table: with UseStandardRange every range code becomes its
// class 1 to 4 (NdbRangeClassOf); otherwise nothing changes.
void PrepareNdbTable(NdbRecordTable& table, const Settings& settings);

}  // namespace trwk
