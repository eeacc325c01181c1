/*
 * Starts the program by running a Form1 on the Windows desktop.
 */
#include "form1.h"
#include "forms/win32/program.h"

int main() {
  return quorvel::runProgram([](quorvel::Desktop& desktop) { quorvel::Form1(desktop).run(); });
}
