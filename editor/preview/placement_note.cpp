#include "editor/preview/placement_note.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "editor/preview/preview_texts.h"

namespace {

constexpr int IconSize = 14;

}  // namespace

PlacementNoteLine::PlacementNoteLine(QWidget* Parent) : QWidget(Parent) {
  icon = new QLabel(this);
  icon->resize(IconSize, IconSize);
  label = new QLabel(this);
  label->setTextFormat(Qt::PlainText);
  centreButton = new QPushButton(CentreButtonText, this);
  // Out of the Tab chain, which stays as it is; Alt+W presses it from the keyboard.
  centreButton->setFocusPolicy(Qt::NoFocus);
  centreButton->setAccessibleDescription(CentreButtonDescription);
  connect(centreButton, &QPushButton::clicked, this, &PlacementNoteLine::CentreRequested);
  SetNote({}, false);
}

void PlacementNoteLine::SetNote(const QString& Text, bool OfferCentre) {
  // The icon is loaded when the first note shows, not while the window starts.
  if (!Text.isEmpty() && icon->pixmap().isNull()) {
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                        .pixmap(IconSize, IconSize));
  }
  label->setText(Text);
  label->setAccessibleName(Text);
  setToolTip(Text);
  centreButton->setVisible(OfferCentre && !Text.isEmpty());
  centreButton->setEnabled(OfferCentre && !Text.isEmpty());
  setVisible(!Text.isEmpty());
  Relayout();
}

QString PlacementNoteLine::Text() const { return label->text(); }

void PlacementNoteLine::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Relayout();
}

void PlacementNoteLine::Relayout() {
  const int h = height();
  icon->move(0, (h - icon->height()) / 2);
  int right = width();
  if (centreButton->isVisibleTo(this)) {
    const int w = centreButton->sizeHint().width();
    centreButton->setGeometry(right - w, 0, w, h);
    right -= w + 4;
  }
  const int left = icon->width() + 4;
  label->setGeometry(left, 0, std::max(0, right - left), h);
}
