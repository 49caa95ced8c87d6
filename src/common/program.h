#pragma once

#include <QString>

#include <functional>

class QApplication;

// What the game asks of the running program: ending it, letting pending events run, the folder
// it lives in, and opening a link with the desktop's handler.
namespace Program {

// Starts reading the system's font setup on a second core while the application connects to the
// display; the first window's texts need it. Called before the application is made.
void readFontSetupAhead();

// Keeps Qt's own messages off the terminal, all but the one that ends the program; the game's own
// lines still reach it. Called before the application is made, which has its own say at start.
void keepQtQuiet();

// Prepares the application for the game: quiet library logging (keepQtQuiet), the default font, and the watch
// for the first drawn frame (first_frame.h).
void init(QApplication& app);

// Ends the program at once; no further handler runs.
void End();

// Runs every pending event, timer ticks included.
void DoEvents();

// The program's folder, without a final separator.
QString AppPath();

// Opens a web or mail address with the desktop's URL handler. Never goes through a shell.
void openUrl(const QString& address);

// Tests replace the end of the program and the URL handler with recorders. In the real program
// End() never returns; under a recorder it does, and the handler that called it goes on.
void setEndHandler(std::function<void()> handler);
void setUrlHandler(std::function<void(const QString&)> handler);

// Prints the one line that tells the player the game runs without sound, or without part of it (no
// audio device, no soundfont, a missing file); later calls print nothing. Safe from any thread.
void reportSoundOff(const QString& reason);

// Tests catch that line instead of standard error (null: standard error again). Setting a catcher
// starts afresh: the next fault is reported again.
void setReportHandler(std::function<void(const QString&)> handler);

} // namespace Program
