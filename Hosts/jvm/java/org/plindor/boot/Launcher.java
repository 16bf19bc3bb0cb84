package org.plindor.boot;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

/**
 * Starts the Java host with its classes in a class loader of their own, as a
 * phone's application loader keeps them: the system class loader cannot see
 * them, so native code on a thread the VM did not start finds them only
 * through the loader the library captured when it was loaded.
 *
 * <p>System properties: {@code plindor.classpath}, the host's jars
 * (path-separated); {@code plindor.main}, the class whose main runs
 * (org.plindor.host.JvmHost by default).
 */
public final class Launcher {
  private Launcher() {}

  public static void main(String[] args) throws Exception {
    String classpath = System.getProperty("plindor.classpath", "");
    List<URL> urls = new ArrayList<>();
    for (String entry : classpath.split(File.pathSeparator)) {
      if (!entry.isEmpty()) urls.add(new File(entry).toURI().toURL());
    }
    String mainClass = System.getProperty("plindor.main", "org.plindor.host.JvmHost");
    ClassLoader hostLoader =
        new URLClassLoader(urls.toArray(new URL[0]), ClassLoader.getPlatformClassLoader());
    Thread.currentThread().setContextClassLoader(hostLoader);
    Method main = Class.forName(mainClass, true, hostLoader).getMethod("main", String[].class);
    main.invoke(null, (Object) args);
  }
}
