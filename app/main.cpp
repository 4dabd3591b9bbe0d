/*
 * Hands the command line to AppDelegate and returns its exit code.
 */
#include "app/AppDelegate.h"

int main(int argc, char** argv) {
  cf::AppDelegate app;
  return app.run(argc, argv);
}
