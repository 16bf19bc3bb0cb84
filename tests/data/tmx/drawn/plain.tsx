<?xml version="1.0" encoding="UTF-8"?>
<tileset name="plain" tilewidth="4" tileheight="4">
 <image source="plain.png"/>
</tileset>
