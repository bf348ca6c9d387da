#include "special_segment_panel.h"

#include <QLabel>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/ui/message_boxes.h"
#include "common/ui/program_title.h"

namespace lumetra {

SpecialSegmentPanel::SpecialSegmentPanel(const QString& objectName, SessionDocument& session,
                                         SessionTable& table, StructureEditor& structure,
                                         DeviceLink& link, MessageBoxes& boxes, AppConfig& config,
                                         char decimalSep, QWidget* parent)
    : OverlayPanel(parent),
      session_(session),
      table_(table),
      structure_(structure),
      link_(link),
      boxes_(boxes),
      config_(config),
      decimalSep_(decimalSep) {
    setObjectName(objectName);
    hide();
}

QLabel* SpecialSegmentPanel::clickableLabel(const QString& text, const QString& name) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->installEventFilter(this);
    return label;
}

void SpecialSegmentPanel::reportFileError(const QString& context, const FileError& e) {
    const QString what = ErrorText(e);
    emit reported(context, what);
    boxes_.ask({kProgramTitle, {what}, MessageButtons::Ok, MessageIcon::Exclamation});
}

}  // namespace lumetra
