// The race tick of a story stage: one pass of these steps every 25 ms while Timer1 runs.
#include "common/gamestate.h"
#include "common/sound.h"
#include "common/twips.h"
#include "stages/stage_design.h"
#include "stages/stage_screen.h"

#include <cmath>

namespace {

// The distance is kept in whole units; a half goes to the even neighbour, so at speed 50 the
// distance does not creep up.
double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

void moveDown(Image* picture, double twips)
{
    picture->setTop(static_cast<float>(picture->Top() + twips));
}

} // namespace

void StageScreen::Timer1_Timer()
{
    steer();
    showStatus();
    addDistance();
    countTime();
    moveAlongTrack();
    sendBlockerAway();
    moveScenery();
    limitSpeed();
    recycleBlocker();
    wrapTree();
    checkHits();
    keepInLane();
    steerRivals();
    decideRank();
    catchUpRivals();
    checkFinish();
    showFastLook();
}

// Steering costs speed, more so for the leader: the chasers get a chance in the bends.
void StageScreen::steerBy(float sideways)
{
    StageControls& c = ui();
    c.Image1->setLeft(c.Image1->Left() + sideways);
    speed = clamp16(speed - m_values.steerCost);
    if (rank == 1)
        speed = clamp16(speed - m_values.leadSteerCost);
    if (rank == 2)
        speed = clamp16(speed - StageDesign::secondSteerCost);
    if (m_values.changingLooks)
        takeLook(c.trun);
}

void StageScreen::steer()
{
    if (leftKey == 1)
        steerBy(static_cast<float>(-m_values.steerStep));
    if (rightKey == 1)
        steerBy(static_cast<float>(m_values.steerStep));
}

// Read from the speed before its limits, so the tick that overheats says so.
void StageScreen::showStatus()
{
    StageControls& c = ui();
    if (speed > StageDesign::msgClearSpeed)
        c.Label7->setCaption(QString());
    if (speed > m_values.topSpeed) {
        c.Label1->setForeColor(StageDesign::red);
        c.Label7->setCaption(QStringLiteral("極速!!"));
    }
    if (speed > m_values.overheatSpeed)
        c.Label7->setCaption(QStringLiteral("Over Heat !"));
    if (speed < m_values.topSpeed + 1)
        c.Label1->setForeColor(StageDesign::yellow);
    if (rank == 1)
        c.Label3->setFontSize(StageDesign::leaderRankPoints);
    if (rank > 1)
        c.Label3->setFontSize(StageDesign::chaserRankPoints);
}

void StageScreen::addDistance()
{
    distance = clamp16(static_cast<long long>(
        roundHalfEven(speed / StageDesign::distanceDivisor + distance)));
}

void StageScreen::countTime()
{
    StageControls& c = ui();
    c.Label5[0]->setCaption(QString::number(raceTime));
    raceTime = clamp16(raceTime + 1);
    c.Label5[0]->setCaption(QString::number(raceTime));
}

// Everything on the track moves down by the player's speed and up by its own; the difficulty
// holds the rivals back (not the blocker).
void StageScreen::moveAlongTrack()
{
    StageControls& c = ui();
    Image* rivals[3] = {c.Image2, c.Image3, c.Image4};
    for (int i = 0; i < 3; ++i)
        moveDown(rivals[i], -m_values.rivalSpeed[static_cast<std::size_t>(i)] + speed + difficulty);
    moveDown(c.Image5, -m_values.blockerSpeed + speed);
}

// On Easy a player who is not first, on Normal one in third or fourth place, is spared the
// blocker: while it is still above the track it is sent far ahead.
void StageScreen::sendBlockerAway()
{
    Image* blocker = ui().Image5;
    if (rank > 1 && blocker->Top() < 0 && difficulty == Difficulty::Easy)
        blocker->setTop(StageDesign::blockerAwayTop);
    if (rank > 2 && blocker->Top() < 0 && difficulty == Difficulty::Normal)
        blocker->setTop(StageDesign::blockerAwayTop);
}

void StageScreen::moveScenery()
{
    StageControls& c = ui();
    moveDown(c.Image7, speed);
    if (distance > StageDesign::finishDistance)
        moveDown(c.Image6, speed);
}

void StageScreen::limitSpeed()
{
    StageControls& c = ui();
    if (speed > m_values.topSpeed)
        speed = clamp16(speed - StageDesign::speedDecay);
    if (speed > m_values.overheatSpeed)
        speed = 0;
    if (speed < 0)
        speed = 0;
    c.Label1->setCaption(QString::number(speed));
    c.Label3->setCaption(QString::number(rank));
}

void StageScreen::recycleBlocker()
{
    StageControls& c = ui();
    if (c.Image1->Top() + StageDesign::blockerPassedBy < c.Image5->Top()) {
        c.Image5->setLeft(c.Image1->Left());
        c.Image5->setTop(c.Image1->Top() - StageDesign::blockerGap);
    }
}

void StageScreen::wrapTree()
{
    Image* tree = ui().Image7;
    if (tree->Top() > StageDesign::wrapAt)
        tree->setTop(StageDesign::wrapTo);
}

void StageScreen::checkHits()
{
    StageControls& c = ui();
    for (const Image* other : {c.Image2, c.Image3, c.Image4, c.Image5}) {
        if (overlaps(*c.Image1, *other, StageDesign::hitBox)) {
            speed = 0;
            Sound::play(QStringLiteral("\\C6.wav"));
        }
    }
}

void StageScreen::keepInLane()
{
    Image* player = ui().Image1;
    if (player->Left() > StageDesign::laneMax)
        player->setLeft(StageDesign::laneMax);
    if (player->Left() < StageDesign::laneMin)
        player->setLeft(StageDesign::laneMin);
}

// The rivals drift towards the player's lane: first every rival left of the car moves right,
// then every rival right of it moves left.
void StageScreen::steerRivals()
{
    StageControls& c = ui();
    Image* rivals[3] = {c.Image2, c.Image3, c.Image4};
    const float playerLeft = c.Image1->Left();
    for (int i = 0; i < 3; ++i) {
        if (playerLeft > rivals[i]->Left())
            rivals[i]->setLeft(rivals[i]->Left() + m_values.rivalSteer[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 3; ++i) {
        if (playerLeft < rivals[i]->Left())
            rivals[i]->setLeft(rivals[i]->Left() - m_values.rivalSteer[static_cast<std::size_t>(i)]);
    }
}

// The rivals are ranked slowest to fastest, so being ahead of a faster one outranks the rest.
void StageScreen::decideRank()
{
    StageControls& c = ui();
    const float player = c.Image1->Top();
    if (player > c.Image2->Top())
        rank = 4;
    if (player < c.Image2->Top())
        rank = 3;
    if (player < c.Image3->Top())
        rank = 2;
    if (player < c.Image4->Top())
        rank = 1;
}

// Rivals left far behind are brought back within reach, so a race stays a race.
void StageScreen::catchUpRivals()
{
    StageControls& c = ui();
    Image* rivals[3] = {c.Image2, c.Image3, c.Image4};
    const float player = c.Image1->Top();
    for (int i = 0; i < 3; ++i) {
        const StageDesign::CatchUp& rule = StageDesign::catchUp[i];
        if (rivals[i]->Top() - rule.behind > player)
            rivals[i]->setTop(player + rule.putAt);
    }
}

void StageScreen::checkFinish()
{
    StageControls& c = ui();
    if (c.Image1->Top() < c.Image6->Top()) {
        if (rank < m_values.passRank)
            c.Label6->setCaption(QString::fromLatin1(m_values.passText));
        if (rank > m_values.passRank - 1)
            c.Label6->setCaption(QStringLiteral("Game Over (Press Space)"));
        c.Timer1->setEnabled(false);
    }
}

// After the limits and the hits: only a car still above the top speed looks fast.
void StageScreen::showFastLook()
{
    if (m_values.changingLooks && speed > m_values.fastSpriteSpeed)
        takeLook(ui().speed2);
}
