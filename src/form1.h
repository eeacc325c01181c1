// Quorvel's one window.
#pragma once

#include "forms/form.h"

namespace quorvel {

class Form1 : public Form {
 public:
  explicit Form1(Desktop& desktop);

  CommonDialog& CommonDialog2;  // not used
  CommonDialog& CommonDialog1;  // asks for the source
  CommandButton& Command2;      // "LOAD": out of view, but Tab reaches it
  CommandButton& Command1;      // "SAVE": likewise
  PictureBox& Picture1;         // the canvas
  PictureBox& Picture2;         // holds the source
  Image& Image1;                // measures the source
  Image& maskImage;             // holds the template

  MenuItem mload, msave, minfo, mver, mauthor, mhome;

 private:
  void ClearSizeProbe();
  void LoadAndProcess();
  void ComposeLayout();
  void SaveComposite();

  void attemptSave(void (Form1::*procedure)());

  // Whether Picture2 holds an accepted source and the caption its output path.
  bool sourceAccepted_ = false;
};

}  // namespace quorvel
