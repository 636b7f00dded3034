#pragma once
// TPalette, the display palette: one global set of colours shared by every window, panel and the graph, in two
// layouts (Sunny for daylight, Dark for a dim front-of-house). Everything here runs on the main thread.

#include <QColor>
#include <QObject>

namespace draw {

inline constexpr int kLayoutSunny = 0;
inline constexpr int kLayoutDark = 1;
inline constexpr int kDefaultLayout = kLayoutDark;  // when the stored layout value is missing

struct TPalette {
  int layout = kLayoutDark;
  QColor ScreenBackground;
  QColor PanelFill;
  QColor NoValueColor;
  QColor FrameColor;
  QColor TextColor;
  QColor CaptionColor;
  QColor ValueTextColor;
  QColor DisabledTextColor;
  QColor AccentColor;
  QColor HoverColor;
  QColor ButtonFrameColor;
  QColor ControlFrameColor;
  QColor OffCircleColor;
  QColor EditBackground;
  QColor EditText;
  QColor DisabledItemText;
  QColor SwitchOffColor;
  QColor ProgressColor;
  QColor NormalColor;
  QColor WarnColor;
  QColor OverColor;
  int CornerRadius = 6;
  bool OutlineBoxes = false;  // outline the display boxes; off in both layouts

  // The colours of one layout (0 Sunny, anything else Dark).
  static TPalette forLayout(int layout);

  // Colour of a displayed limit state (0 no value, 1 normal, 2 warning, 3 over; 4 and 5 are the
  // blinking forms of 2 and 3 and show their colour in the visible phase). In the Sunny layout this
  // is the fill of the box, in the Dark layout the colour of the value text.
  QColor stateColor(int limitState) const;
  bool isDark() const { return layout == kLayoutDark; }
};

// The palette in force. Only the main thread reads and switches it.
const TPalette& Palette();

// Tells every window that draws with the palette to repaint after a layout switch.
class PaletteNotifier : public QObject {
  Q_OBJECT
 public:
  static PaletteNotifier& instance();
 signals:
  void layoutChanged(int layout);
};

// Selects the layout by its stored number: 0 Sunny, 1 Dark; any other number keeps the current layout.
// Answers whether the layout changed; a change is announced through PaletteNotifier.
bool SetDisplayLayout(int layout);
int DisplayLayout();

}  // namespace draw
