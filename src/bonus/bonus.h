#pragma once

class Screen;

// Shows the bonus shooter beside the screen that asks for it, and owned by it, without waiting for
// it. When the shooter is already open it only comes to the front.
void showBonusStage(Screen* opener);
