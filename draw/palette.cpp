/*
 * Holds one process-wide palette and the two colour sets it can take. forLayout builds a complete
 * TPalette for Sunny or Dark, and current() creates the shared instance on first use with the
 * default layout. SetDisplayLayout overwrites that same instance before it announces the change,
 * so a reference from Palette() keeps pointing at the palette in force.
 */
#include "draw/palette.h"

namespace draw {

TPalette TPalette::forLayout(int layout) {
  TPalette p;
  // Any number other than Sunny gives Dark, and the stored layout is normalised: forLayout(7)
  // yields layout 1.
  const bool dark = layout != kLayoutSunny;
  p.layout = dark ? kLayoutDark : kLayoutSunny;
  auto pick = [dark](QColor sunny, QColor darkColour) { return dark ? darkColour : sunny; };
  p.ScreenBackground = pick({230, 230, 230}, {0, 0, 0});
  p.PanelFill = pick({211, 211, 211}, {31, 31, 31});
  p.NoValueColor = pick({211, 211, 211}, {192, 192, 208});
  p.FrameColor = pick({51, 0, 153}, {255, 255, 255});
  p.TextColor = pick({0, 0, 0}, {230, 230, 230});
  p.CaptionColor = pick({0, 0, 0}, {230, 230, 230});
  p.ValueTextColor = pick({0, 0, 0}, {255, 255, 255});
  p.DisabledTextColor = pick({128, 128, 128}, {70, 70, 70});
  p.AccentColor = QColor(0, 177, 235);
  p.HoverColor = pick({0, 177, 235}, {48, 48, 48});
  p.ButtonFrameColor = QColor(255, 255, 255);
  p.ControlFrameColor = pick({0, 0, 0}, {127, 127, 127});
  // In Sunny the off circle takes the screen background, so this line must follow the one that
  // sets it.
  p.OffCircleColor = pick(p.ScreenBackground, {191, 191, 191});
  p.EditBackground = pick({224, 224, 224}, {16, 16, 16});
  p.EditText = pick({0, 0, 0}, {230, 230, 230});
  p.DisabledItemText = pick({128, 128, 128}, {182, 182, 182});
  p.SwitchOffColor = QColor(191, 191, 191);
  p.ProgressColor = pick({111, 111, 111}, {95, 95, 95});
  p.NormalColor = QColor(0, 255, 102);
  p.WarnColor = QColor(241, 229, 19);
  p.OverColor = QColor(230, 76, 88);
  p.CornerRadius = 6;
  p.OutlineBoxes = false;
  return p;
}

QColor TPalette::stateColor(int limitState) const {
  // States 4 and 5 share the colours of 2 and 3; 0 and any unknown state fall to NoValueColor.
  switch (limitState) {
    case 1: return NormalColor;
    case 2:
    case 4: return WarnColor;
    case 3:
    case 5: return OverColor;
    default: return NoValueColor;
  }
}

namespace {
TPalette& current() {
  static TPalette palette = TPalette::forLayout(kDefaultLayout);
  return palette;
}
}  // namespace

const TPalette& Palette() { return current(); }

PaletteNotifier& PaletteNotifier::instance() {
  static PaletteNotifier notifier;
  return notifier;
}

bool SetDisplayLayout(int layout) {
  if (layout != kLayoutSunny && layout != kLayoutDark) return false;
  // Selecting the layout already in force neither rebuilds the palette nor signals.
  if (current().layout == layout) return false;
  current() = TPalette::forLayout(layout);
  emit PaletteNotifier::instance().layoutChanged(layout);
  return true;
}

int DisplayLayout() { return current().layout; }

}  // namespace draw
