<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="items" tilewidth="16" tileheight="16" tilecount="4" columns="2">
 <image source="../img/items.png" width="32" height="32"/>
 <tile id="2">
  <properties>
   <property name="score" type="int" value="50"/>
   <property name="note">first line
second line</property>
  </properties>
 </tile>
</tileset>
