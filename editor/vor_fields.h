// The VOR editor's fields and rules over plain field texts and option states: the checks,
// the all-valid test, the help texts, showing a VorRecord in the fields and storing the
// fields into one, a new record, the preparation of the table and the automatic magnetic
// variation. No Qt: the VOR panel of the editor window reads and writes its widgets
// through VorFields.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record_table.h"
#include "core/settings.h"
#include "core/vor_record.h"
#include "editor/editor_model.h"
#include "editor/number_locale.h"

namespace trwk {

// txtinfo(0) to txtinfo(10).
inline constexpr int kVorFieldCount = 11;
inline constexpr int kVorIdentField = 0;
inline constexpr int kVorNameField = 1;
inline constexpr int kVorFrequencyField = 2;
inline constexpr int kVorLatField = 3;
inline constexpr int kVorLonField = 4;
inline constexpr int kVorElevField = 5;
inline constexpr int kVorRangeField = 6;
inline constexpr int kVorMagVarField = 7;
inline constexpr int kVorDmeLatField = 8;
inline constexpr int kVorDmeLonField = 9;
inline constexpr int kVorDmeElevField = 10;

// optVOR(0) to optVOR(4): "VOR", "VORDME", "TACAN", "VORTAC", "DME only".
inline constexpr int kVorTypeOptionCount = 5;
// optVORRange(0) to optVORRange(4): "Unrestricted", "High altitude", "Low altitude",
// "Terminal", "Custom".
inline constexpr int kVorRangeOptionCount = 5;
inline constexpr int kVorRangeUnrestricted = 0;
inline constexpr int kVorRangeCustom = 4;
// No option of a group selected.
inline constexpr int kNoOption = -1;

// Help line texts of the two option groups, shown while one of their options has the focus.
inline constexpr const char* kVorTypeOptionsHelp = "VOR type options";
inline constexpr const char* kVorRangeOptionsHelp = "VOR range class options";

// What the VOR fields and options hold. Texts are Windows-1252 bytes as typed or shown.
struct VorFields {
    std::array<std::string, kVorFieldCount> text;
    int typeOption = kNoOption;               // the selected optVOR, or kNoOption
    bool voiceAvailable = false;              // checkVA
    bool dmeNotColocated = false;             // checkVORDME
    int rangeOption = kVorRangeUnrestricted;  // the selected optVORRange

    bool operator==(const VorFields&) const = default;
};

// The VorTypeCode of a type option (0, 1, 11, 3, 9), without the voice bit.
std::uint8_t VorTypeCodeOfOption(int option);
// The type option that shows a code (by its value AND 11); kNoOption for any other code
// (2, for example).
int VorTypeOptionOfCode(std::uint8_t code);
// Whether a type option lets "DME not colocated" be checked: VORDME and VORTAC.
bool VorTypeHasSeparateDme(int option);
// The range option that shows a stored range code: 85 "High altitude", 36 "Low altitude",
// 22 "Terminal", any other code "Custom". "Unrestricted" is never shown.
int VorRangeOptionOfCode(std::uint8_t code);

// CheckVorField: whether the text of field index passes its check (identifier and name not
// blank, frequency 108.00 to 117.95, coordinates in the style of useSeconds, elevations
// -9999 to 99999, custom range 1 to 255, magnetic variation E/W within 180). False for an
// index outside 0..10.
bool CheckVorField(int index, std::string_view text, bool useSeconds, const NumberLocale& locale);

// VorAllValid: fields 0 to 5 and 7 valid, field 6 too when "Custom" is selected, fields 8
// to 10 too when "DME not colocated" is checked. fieldValid holds kVorFieldCount entries.
bool VorAllValid(const std::vector<bool>& fieldValid, const VorFields& fields);

// The strict frequency check of OK: true when the frequency text passes it, so that no
// question is needed (below 112.00 the tenths digit must be even).
bool VorFrequencyIsStrict(std::string_view text, const NumberLocale& locale);

// The help line text of field index in the style of useSeconds; empty outside 0..10.
std::string VorHelpText(int index, bool useSeconds);

// ShowVorRecord: the texts and options that show a record, in the style of useSeconds.
// Fields 8 to 10 are empty when the record has no separate DME; field 6 is empty unless
// the range shows as "Custom".
VorFields ShowVorRecord(const VorRecord& record, bool useSeconds, const NumberLocale& locale);

// StoreVorRecord: writes fields into record. The texts must pass their checks, or be texts
// that ShowVorRecord produced. With no type option selected the record keeps its type code
// and only the voice bit follows "Voice available". A value that cannot be stored (which no
// checked text gives) leaves that field of the record as it was.
void StoreVorRecord(const VorFields& fields, bool useSeconds, const NumberLocale& locale,
                    VorRecord& record);

// The same, where kept[i] (when kept has that entry) says that field i keeps its stored
// bytes. Gives -1 when stored, else the first field taking part whose changed text cannot be
// stored (record then unchanged).
int StoreVorRecord(const VorFields& fields, const std::vector<bool>& kept, bool useSeconds,
                   const NumberLocale& locale, VorRecord& record);

// What SetVorEditControls gives the VOR controls in edit mode (edit) or browse mode. The
// "DME position" frame is not among them: only showing a record and the checkVORDME rule
// change it.
struct VorEnabling {
    std::array<bool, kVorFieldCount> fields{};
    bool typeOptions = false;  // optVOR(0) to optVOR(4)
    std::array<bool, kVorRangeOptionCount> rangeOptions{};
    bool checkVA = false;
    bool checkVORDME = false;
    bool autoMV = false;  // cmdAutoMV
};
// Edit mode enables every field, option and check box, then: ComputeMagVar disables field 7
// and leaves "Auto MV" disabled (else "Auto MV" is enabled); UseStandardRange disables field
// 6 and "Custom" (else field 6 is enabled only with "Custom" selected); fields 8 to 10 are
// enabled only with "DME not colocated" checked. Browse mode disables everything.
VorEnabling SetVorEditControls(const VorFields& fields, bool edit, const Settings& settings);

// ClearVorFields: the fields and flags of a new record: every text empty, every fieldValid
// false, "VOR" and "Unrestricted" selected, both check boxes unchecked. fieldValid is
// resized to kVorFieldCount.
void ClearVorFields(VorFields& fields, std::vector<bool>& fieldValid);

// PrepareVorTable on the record table: with UseStandardRange every range code becomes its
// class (VorRangeClassOf); with ComputeMagVar every record's magnetic variation becomes the
// value of lookup at its position, one lookup per record in table order, a record whose
// lookup fails keeping its value.
void PrepareVorTable(VorRecordTable& table, const Settings& settings, const MagVarLookup& lookup);

// FillAutoMagVar's value: the magnetic variation text for field 7 from the latitude and
// longitude fields, or nullopt (nothing to change) when either of them is not valid or the
// lookup fails.
std::optional<std::string> AutoMagVarText(const VorFields& fields,
                                          const std::vector<bool>& fieldValid, bool useSeconds,
                                          const NumberLocale& locale, const MagVarLookup& lookup);

}  // namespace trwk
