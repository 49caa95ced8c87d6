#pragma once

#include <QString>

class Label;
class TextBox;

// The screens were laid out for a Ming face whose Latin letters and punctuation are narrower than
// those of the Ming face the game ships with, so a few texts that fitted their boxes would now run
// past the edge, or below it, and be cut off. These draw such a text just small enough to fit
// whole: its glyphs' outlines inside the box, as far right as they lean and as far up and down as
// they reach. The text itself and the control's FontSize stay as designed.

// Keeps every text put into a single-line box (by the game, not by typing) whole and in view from
// its first character, at no less than minPoints.
void keepLineInView(TextBox& box, const QString& gameFont, float points, float minPoints);

// Fits a one-line caption to its label, drawn from the top left in the label's own face and style.
void fitCaption(Label& label);

// Fits a caption that wraps onto several lines into its label's box, every line of it.
void fitWrapped(Label& label);
