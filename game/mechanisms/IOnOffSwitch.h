#pragma once
/// What every switch drives: plates, slide switches, combination locks and levers call
/// `OnOff` on each target in their list, and the target decides what on and off mean (a
/// platform slides to its end point and back, a laser goes dark, a spear drops). A switch
/// finds its targets as this interface on the objects it lists, so it never needs to know
/// what they are.

namespace game {

class IOnOffSwitch {
 public:
  virtual ~IOnOffSwitch() = default;
  virtual void OnOff(bool On) = 0;
};

}  // namespace game
