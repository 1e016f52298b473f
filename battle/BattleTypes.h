#pragma once

// Registers the battle's components with the content loader. Start-up and tests call it
// before any battle template is read.
class BattleTypes {
 public:
  static void Register();
};
