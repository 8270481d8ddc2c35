/*
 * Keeps the host reference for the derived panels and turns a field's text into Windows-1252
 * bytes.
 */
#include "editor/ui/kind_panel.h"

#include "shell/support/qt_text.h"

namespace trwk {

KindPanel::KindPanel(EditorHost& host, QWidget* parent) : QWidget(parent), host(host) {}

KindPanel::~KindPanel() = default;

std::optional<std::string> KindPanel::FieldBytes(int index) const
{
    return ToCp1252(Field(index)->text());
}

}  // namespace trwk
