package org.plindor.game;

/** What a host answers when the game asks it for something (see AppActivity). */
public interface HostAnswers {
  /** Some text that identifies this installation; may be empty. */
  String deviceId();

  /** Whether the network is reachable; must not block. */
  boolean isNetworkOK();

  /** Opens the web page outside the game and returns at once. */
  void openNetworkURL(String url);

  /** Closes the application: returns at once; the host ends the run after the frame. */
  void exitApp();

  /** A host that has nothing to say. */
  HostAnswers NONE =
      new HostAnswers() {
        @Override
        public String deviceId() {
          return "";
        }

        @Override
        public boolean isNetworkOK() {
          return false;
        }

        @Override
        public void openNetworkURL(String url) {}

        @Override
        public void exitApp() {}
      };
}
