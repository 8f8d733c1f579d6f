// One-key play: what a press of the play key does (a key or a switch, or a
// press anywhere on the board), decided from the few facts it depends on.
// The pointer's click rule asks where the press is; the play key has no
// place, so it asks when: a press while a cell shows lit takes that cell, a
// press with nothing lit takes back the cell of the last hit.
#pragma once

enum class PlayKeyAction {
    Ignore, // nothing is counted, painted or played
    HitLitCell, // a hit on the lit cell, exactly as the pointer's hit
    CoverLastHit, // the last hit's cell covered again, as a press on an uncovered cell
};

struct PlayKeyFacts {
    // One-key play is on and the game runs: not paused (by any hold),
    // finished or starting.
    bool Running = false;
    // A beat since the board was last laid lit a cell, and that cell has
    // not been hit or painted covered since: the player sees it lit. Lit
    // fields kept from before a new game or a re-laying give no free hit.
    bool LitCellShown = false;
    // This game has a hit, and the cell it uncovered is still uncovered.
    bool LastHitUncovered = false;
};

// The whole rule:
//   not running                         -> Ignore
//   a cell shows lit                    -> HitLitCell
//   nothing lit, last hit still showing -> CoverLastHit
//   otherwise (no hit yet, or taken)    -> Ignore
constexpr PlayKeyAction DecidePlayKey(const PlayKeyFacts& facts)
{
    if (!facts.Running)
        return PlayKeyAction::Ignore;
    if (facts.LitCellShown)
        return PlayKeyAction::HitLitCell;
    if (facts.LastHitUncovered)
        return PlayKeyAction::CoverLastHit;
    return PlayKeyAction::Ignore;
}
