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

void PlacementNoteLine::SetNote(const QString& Text, bool OfferCentre,
                                const QString& ActionCaption) {
  // The icon is loaded when the first note shows, not while the window starts.
  if (!Text.isEmpty() && icon->pixmap().isNull()) {
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                        .pixmap(IconSize, IconSize));
  }
  text = Text;
  // A changed name reaches screen readers as an accessibility event (NameChanged on the
  // label), so that a new note is read out.
  label->setAccessibleName(Text);
  setToolTip(Text);
  const bool offerAction = !ActionCaption.isEmpty() && !Text.isEmpty();
  // Made when first offered, so that it costs nothing while the window starts.
  if (offerAction && !actionButton) {
    actionButton = new QPushButton(this);
    actionButton->setFocusPolicy(Qt::NoFocus);
    connect(actionButton, &QPushButton::clicked, this, &PlacementNoteLine::ActionRequested);
  }
  if (actionButton) {
    if (offerAction) actionButton->setText(ActionCaption);
    actionButton->setVisible(offerAction);
    actionButton->setEnabled(offerAction);
  }
  centreButton->setVisible(OfferCentre && !offerAction && !Text.isEmpty());
  centreButton->setEnabled(OfferCentre && !offerAction && !Text.isEmpty());
  setVisible(!Text.isEmpty());
  Relayout();
}

QString PlacementNoteLine::Text() const { return text; }

void PlacementNoteLine::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Relayout();
}

void PlacementNoteLine::Relayout() {
  const int h = height();
  icon->move(0, (h - icon->height()) / 2);
  int right = width();
  for (QPushButton* button : {centreButton, actionButton}) {
    if (!button || !button->isVisibleTo(this)) continue;
    const int w = button->sizeHint().width();
    button->setGeometry(right - w, 0, w, h);
    right -= w + 4;
  }
  const int left = icon->width() + 4;
  const int room = std::max(0, right - left);
  label->setGeometry(left, 0, room, h);
  // A text longer than the line ends in an ellipsis; the tooltip and the screen reader
  // have it whole.
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, room));
}
