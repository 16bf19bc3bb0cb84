package org.plindor.host;

import java.net.InetAddress;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import org.plindor.game.HostAnswers;

/**
 * The Java host's answers: the device id kept in the data folder, the network
 * state from the machine's interfaces, web pages recorded (a headless host
 * opens none), and closing as a request the run loop carries out after the
 * frame.
 */
final class DesktopAnswers implements HostAnswers {
  private final Path dataFolder;
  private final List<String> openedUrls = Collections.synchronizedList(new ArrayList<>());
  private volatile boolean exitRequested;

  DesktopAnswers(Path dataFolder) {
    this.dataFolder = dataFolder;
  }

  @Override
  public String deviceId() {
    return InstallationId.of(dataFolder);
  }

  /** An interface that is up and has an address other than a loopback one. */
  @Override
  public boolean isNetworkOK() {
    try {
      for (NetworkInterface i : Collections.list(NetworkInterface.getNetworkInterfaces())) {
        if (!i.isUp() || i.isLoopback()) continue;
        for (InetAddress a : Collections.list(i.getInetAddresses())) {
          if (!a.isLoopbackAddress()) return true;
        }
      }
    } catch (SocketException e) {
      Automation.log("plindor-jvm, cannot read the network interfaces: " + e);
    }
    return false;
  }

  @Override
  public void openNetworkURL(String url) {
    Automation.log("plindor-jvm, the game asks to open " + url);
    openedUrls.add(url);
  }

  @Override
  public void exitApp() {
    Automation.log("plindor-jvm, the game asks the host to close");
    exitRequested = true;
  }

  boolean exitRequested() {
    return exitRequested;
  }

  List<String> openedUrls() {
    return openedUrls;
  }
}
