package org.plindor.host;

import java.io.IOException;
import java.io.InputStream;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.security.SecureRandom;
import java.util.HexFormat;
import java.util.Optional;

/**
 * A random identifier made once per installation and kept in the data folder
 * ("device-id", 32 lowercase hexadecimal digits): the same file and form the
 * desktop hosts keep, so it never says anything of the machine or its user.
 */
final class InstallationId {
  static final String FILE = "device-id";
  private static final int DIGITS = 32;

  private InstallationId() {}

  /**
   * The folder's identifier, made the first time; empty when it cannot be kept. One thread of the VM
   * at a time: a VM's file locks are its own, not its threads'.
   */
  static synchronized String of(Path folder) {
    Path path = folder.resolve(FILE);
    Optional<String> kept = read(path);
    if (kept.isPresent()) return kept.get();
    byte[] bits = new byte[DIGITS / 2];
    new SecureRandom().nextBytes(bits);
    String fresh = HexFormat.of().formatHex(bits);
    Path temporary = null;
    try {
      temporary = Files.createTempFile(folder, "." + FILE + "-", "");
      Files.write(temporary, (fresh + "\n").getBytes(StandardCharsets.US_ASCII), StandardOpenOption.SYNC);
      try {
        // Never replaces: when another process got there first, its id is the one.
        Files.createLink(path, temporary);
        return fresh;
      } catch (FileAlreadyExistsException e) {
        kept = read(path);
        if (kept.isPresent()) return kept.get();
        // Damaged, or not a plain file: the name itself is replaced, by the
        // first to hold the lock beside it (the desktop hosts take the same);
        // whoever waited finds that one. Anything but a plain file there
        // (a FIFO would never open) is no lock to wait on.
        Path lockFile = folder.resolve(FILE + ".lock");
        boolean lockable = !Files.exists(lockFile, LinkOption.NOFOLLOW_LINKS)
            || Files.isRegularFile(lockFile, LinkOption.NOFOLLOW_LINKS);
        try (FileChannel lock = lockable ? FileChannel.open(lockFile, StandardOpenOption.CREATE,
                StandardOpenOption.WRITE, LinkOption.NOFOLLOW_LINKS) : null) {
          if (lock != null) lock.lock();  // released as the channel closes
          kept = read(path);
          if (kept.isPresent()) return kept.get();
          Files.move(temporary, path, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
          temporary = null;
          return fresh;
        }
      }
    } catch (IOException | UnsupportedOperationException e) {
      Automation.log("plindor-jvm, cannot keep a device id in " + folder + ": " + e);
      return "";
    } finally {
      if (temporary != null) {
        try {
          Files.deleteIfExists(temporary);
        } catch (IOException e) {
          Automation.log("plindor-jvm, cannot remove " + temporary + ": " + e);
        }
      }
    }
  }

  private static Optional<String> read(Path path) {
    if (!Files.isRegularFile(path, LinkOption.NOFOLLOW_LINKS)) return Optional.empty();
    try (InputStream in = Files.newInputStream(path, LinkOption.NOFOLLOW_LINKS)) {
      String id = new String(in.readNBytes(DIGITS + 2), StandardCharsets.US_ASCII).strip();
      return id.matches("[0-9a-f]{" + DIGITS + "}") ? Optional.of(id) : Optional.empty();
    } catch (IOException e) {
      return Optional.empty();
    }
  }
}
