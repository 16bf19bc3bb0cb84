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

  /**
   * A line of the game's log with the phone log's priority (3 debug, 4 info,
   * 5 warning, 6 error); a phone puts it in its log. Any thread.
   */
  default void log(int priority, String line) {
    System.err.println(line);
  }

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
