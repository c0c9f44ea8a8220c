// The sounds that several screens play, and the player's two mute switches.
#pragma once

#include <string_view>

namespace qm {

namespace Sound {
constexpr const char* Ok = "UI/ui_ok_button.m4a";
constexpr const char* OkWithMoney = "UI/ui_ok_with_money_button.m4a";
constexpr const char* Back = "UI/ui_back_button.m4a";
constexpr const char* Tick = "UI/ui_tick_button.m4a";
constexpr const char* SendToAll = "UI/ui_send_to_all_button.m4a";
constexpr const char* PopUp = "UI/ui_menu_pop_up.m4a";
constexpr const char* PopAway = "UI/ui_menu_pop_go_away.m4a";
constexpr const char* Collect = "UI/ui_collect_money_item.m4a";
constexpr const char* MainTheme = "Music/UI opening main theme music loop.m4a";
}  // namespace Sound

// Plays an effect at gain 0 while "mutesfx" is set, and returns its id.
int playUnlessMuted(std::string_view path, bool loop = false);

// Set the volume to 0 or 1 by "mutebgm" and by "mutesfx".
void applyMusicSwitch();
void applyEffectsSwitch();

}  // namespace qm
