#pragma once

// Shows the bonus shooter beside the screen that asks for it, without waiting for it. When the
// shooter is already open it only comes to the front.
void showBonusStage();
